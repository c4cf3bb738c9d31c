// The presentation's slide thumbnail and paging toolbar: the slide's picture fitted from its
// file, the missing file, selection by click; the toolbar's children, its measure and flag,
// and both made by the framework from their class-id nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JMPptViewCtrl.h"
#include "IAppWBoardInfoSink.h"
#include "module/LibraryModule.h"
#include "documents/PageFileKit.h"
#include "hearth/JMBSTR.h"
#include "tessel/Tessel.h"
#include "window/WindowFixture.h"
#include "zk/ImageObjSim.h"
#include "zk/ZKElementFlags.h"
#include "zk/ZKXtml.h"

namespace {

using folio::test::WindowFixture;

// Each test gets one thumbnail created without a parent, a temporary folder holding two slide
// pictures of different shape, and a count of the selection events. Clicks travel through the
// listener helper into OnSelected.
class PptThumbnailTest : public WindowFixture {
protected:
    PptThumbnailTest() {
        Core().RegisterObjectFactory(com::IidOf<ImageObj>(), &zk::sim::CreateImageObj);
        m_spThumb = Make<ICFPptThumbnail>();
        EXPECT_EQ(m_spThumb->Create(nullptr, 0), S_OK);
        m_helper.AddEventListener(com::QueryTo<IZKElement>(m_spThumb.p()), kPptThumbnailEvt_Selected,
                                  &PptThumbnailTest::OnSelected);
        // The file name is the slide index. 3.JPG is wide (160 x 120) and 5.JPG is tall (60 x
        // 120), so the two limits of the fitting box are both tried. There is no 4.JPG, which the
        // missing-file test relies on.
        folio::test::WriteBytes(m_dir.File("3.JPG"), folio::test::MakeJpeg(160, 120, 3));
        folio::test::WriteBytes(m_dir.File("5.JPG"), folio::test::MakeJpeg(60, 120, 5));
    }
    // Create had no parent element whose end could take the thumbnail along, so the fixture
    // destroys it. The members, the listener helper among them, are still alive while this body
    // runs.
    ~PptThumbnailTest() override { m_spThumb->Destroy(); }

public:
    HRESULT OnSelected(DWORD, IZKElement*, IJMData*) {
        ++m_selected;
        return S_OK;
    }

protected:
    // Has to run before SetIndex when a picture is wanted. The path already ends in a slash, and
    // the control adds only the file name. S_FALSE counts as success for SUCCEEDED, so the exact
    // value is compared. The ASSERT leaves only this helper, not the calling test.
    void SetFolder() {
        CJMBSTR bsFolder((m_dir.WPath() + L"/").c_str());
        ASSERT_EQ(m_spThumb->SetFolder(bsFolder.m_str), S_FALSE) << "no index yet";
    }
    // The named child must exist, since the found element is used without a check.
    SIZE SizeOf(const std::wstring& name) {
        SIZE size{};
        Find(m_spThumb, name)->GetSize(&size);
        return size;
    }
    // Measures the loaded texture and not the element that shows it. The element is larger by its
    // margin, for example 104 against a picture of 96.
    SIZE PictureSize() {
        SIZE size{};
        Tessel::GetTextureSize(zk::sim::PictureOf(Find(m_spThumb, L"Thumbnail")).texture, &size);
        return size;
    }

    folio::test::TempDir m_dir;
    CJMComPtr<ICFPptThumbnail> m_spThumb;
    int m_selected = 0;
    // Declared last, so it is destroyed first, while the thumbnail and the counter its callbacks
    // reach still exist.
    CZKEventListenerHelper<PptThumbnailTest> m_helper{this};
};

TEST_F(PptThumbnailTest, TheSlidePictureIsFittedBesideItsNumber) {
    SetFolder();
    ASSERT_EQ(m_spThumb->SetIndex(3), S_OK);
    // The box is 120 - 16 - 8 = 96 square; a 4:3 picture becomes 96 x 72.
    EXPECT_EQ(PictureSize().cx, 96);
    // The scale is 96 / 160 = 0.6, so the height is 120 * 0.6 = 72.
    EXPECT_EQ(PictureSize().cy, 72);
    // The picture element is the picture plus 8 each way: 96 + 8 = 104 and 72 + 8 = 80. The panel
    // adds the 16 beside it, 104 + 16 = 120, and takes its height from the picture element.
    EXPECT_EQ(SizeOf(L"Thumbnail").cx, 104);
    EXPECT_EQ(SizeOf(L"Thumbnail").cy, 80);
    EXPECT_EQ(SizeOf(L"InternalPanel").cx, 120);
    EXPECT_EQ(SizeOf(L"InternalPanel").cy, 80);
    // The control itself must follow its inner panel, or a list placing thumbnails one below
    // another would use a stale height.
    SIZE own{};
    com::QueryTo<IZKElement>(m_spThumb.p())->GetSize(&own);
    EXPECT_EQ(own.cx, 120);
    EXPECT_EQ(own.cy, 80);
    EXPECT_EQ(State(m_spThumb, L"IndexStatic").text, L"3");
    INT nIndex = 0;
    EXPECT_EQ(m_spThumb->GetIndex(&nIndex), S_OK);
    EXPECT_EQ(nIndex, 3);
    EXPECT_EQ(m_spThumb->GetIndex(nullptr), E_INVALIDARG);

    // A tall picture is fitted by its height.
    ASSERT_EQ(m_spThumb->SetIndex(5), S_OK);
    // Now the height is the limit: 96 / 120 = 0.8, so the width is 60 * 0.8 = 48. The panel grows
    // to 96 + 8 = 104.
    EXPECT_EQ(PictureSize().cy, 96);
    EXPECT_EQ(PictureSize().cx, 48);
    EXPECT_EQ(SizeOf(L"InternalPanel").cy, 104);
    EXPECT_EQ(m_spThumb->SetIndex(5), S_OK) << "the same index loads nothing";
}

TEST_F(PptThumbnailTest, AMissingFileIsLoggedAndTheOldPictureStays) {
    SetFolder();
    ASSERT_EQ(m_spThumb->SetIndex(3), S_OK);
    // The texture handle is kept from before the failing call, so the later comparison shows that
    // the picture was left in place and not merely that some picture is there.
    const HGTEXTURE hBefore = zk::sim::PictureOf(Find(m_spThumb, L"Thumbnail")).texture;
    EXPECT_EQ(m_spThumb->SetIndex(4), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|CFSharePPT", L"CCFPptThumbnail::UpdateThumbnail file not exist:" + m_dir.WPath() + L"/4.JPG"));
    EXPECT_EQ(zk::sim::PictureOf(Find(m_spThumb, L"Thumbnail")).texture, hBefore);
    // The label must keep the old number together with the old picture. Showing 4 beside the
    // picture of slide 3 would mislead the user.
    EXPECT_EQ(State(m_spThumb, L"IndexStatic").text, L"3");
    EXPECT_EQ(m_spThumb->SetIndex(0), S_FALSE) << "index 0 is no slide";
}

TEST_F(PptThumbnailTest, AClickSelectsOnceAndASelectedThumbnailStaysSelected) {
    // No folder is set here: selection works without a loaded picture.
    CJMComPtr<IZKElement> spPicture = Find(m_spThumb, L"Thumbnail");
    ASSERT_TRUE(zk::sim::Click(spPicture));
    BOOL bSelected = FALSE;
    EXPECT_EQ(m_spThumb->GetSelected(&bSelected), S_OK);
    EXPECT_TRUE(bSelected);
    EXPECT_EQ(m_selected, 1);
    // The second click lands on a thumbnail already selected. The face must end up at 1 again and
    // the event must not be repeated, so the count stays at 1.
    ASSERT_TRUE(zk::sim::Click(spPicture));
    EXPECT_EQ(zk::sim::StateOf(spPicture).face, 1) << "put back into its checked state";
    EXPECT_EQ(m_selected, 1);

    // SetSelected changes the face both ways but leaves the count alone, so a caller may set the
    // selection from inside its own handler without starting a loop.
    EXPECT_EQ(m_spThumb->SetSelected(FALSE), S_OK);
    EXPECT_EQ(zk::sim::StateOf(spPicture).face, 0);
    EXPECT_EQ(m_spThumb->SetSelected(TRUE), S_OK);
    EXPECT_EQ(zk::sim::StateOf(spPicture).face, 1);
    EXPECT_EQ(m_selected, 1) << "selecting by code fires nothing";
    EXPECT_EQ(m_spThumb->GetSelected(nullptr), E_INVALIDARG);
}

class PptToolbarTest : public WindowFixture {};

TEST_F(PptToolbarTest, ChildrenMeasureAndFlag) {
    CJMComPtr<IZKElement> spParent = zk::sim::NewFrame(L"Parent");
    CJMComPtr<IPptToolbarCtrl> spBar = Make<IPptToolbarCtrl>();
    ASSERT_EQ(spBar->Create(spParent, 0), S_OK);
    EXPECT_EQ(zk::sim::StateOf(com::QueryTo<IZKElement>(spBar.p())).parentName, L"Parent");
    // The position in this array is the index GetChildElement takes, so the order matters as much
    // as the names. The names must be spelled exactly as the elements carry them.
    const wchar_t* const names[] = {L"TurnLeft", L"TurnRight", L"EnterFSBtn", L"ExitShareBtn",
                                    L"PageNum",  L"SiwtchBtn", L"PptTurn"};
    for (INT i = 0; i < 7; ++i) {
        CJMComPtr<IZKElement> spChild;
        ASSERT_EQ(spBar->GetChildElement(i, &spChild), S_OK) << i;
        EXPECT_EQ(zk::sim::StateOf(spChild).name, names[i]);
    }
    CJMComPtr<IZKElement> spNone;
    // Indices 0 to 6 are valid; 7 and -1 lie just outside. A null out pointer fails even with a
    // valid index.
    EXPECT_EQ(spBar->GetChildElement(7, &spNone), E_FAIL);
    EXPECT_EQ(spBar->GetChildElement(-1, &spNone), E_FAIL);
    EXPECT_EQ(spBar->GetChildElement(0, nullptr), E_FAIL);

    SIZE size{};
    // With -1 for both limits the bar answers its natural size. Given limits come back unchanged,
    // even when smaller than that size: 200 x 20 against 264 x 32.
    ASSERT_EQ(spBar->Measure(-1, -1, &size), S_OK);
    EXPECT_EQ(size.cx, 264) << "the bar's row of buttons";
    EXPECT_EQ(size.cy, 32);
    ASSERT_EQ(spBar->Measure(200, 20, &size), S_OK);
    EXPECT_EQ(size.cx, 200);
    EXPECT_EQ(size.cy, 20);

    DWORD dwFlag = 0;
    EXPECT_EQ(com::QueryTo<IZKElementFlags>(spBar.p())->GetFlag(&dwFlag), S_OK);
    EXPECT_EQ(dwFlag, 1u);

    // Measure depends on this inner element. Once it is destroyed the control object lives on
    // through spBar, but Measure has to fail instead of using the lost child.
    Find(spBar, L"PptToobar")->Destroy();
    EXPECT_EQ(spBar->Measure(-1, -1, &size), E_FAIL);
    spParent->Destroy();
}

TEST_F(PptToolbarTest, TheFrameworkMakesThumbnailAndToolbarFromTheirClassIds) {
    CJMComPtr<IZKElement> spPanel;
    // The part before the bar names the layout file and the part after it the node to build.
    // Create is not called here for either control, so both must be ready when the panel is
    // returned.
    ASSERT_EQ(Util::ZK::RawCreateZKElementByXtml(L"Folioxtml:Conference\\CFPptShareViewCtrl.xml|CFPptSlidePanel",
                                                 &spPanel, nullptr, nullptr, 0),
              S_OK);
    CJMComPtr<ICFPptThumbnail> spThumb = com::QueryTo<ICFPptThumbnail>(Find(spPanel, L"PptSlideThumbnail").p());
    CJMComPtr<IPptToolbarCtrl> spBar = com::QueryTo<IPptToolbarCtrl>(Find(spPanel, L"PptShareTip").p());
    ASSERT_TRUE(spThumb);
    ASSERT_TRUE(spBar);
    EXPECT_TRUE(Find(spThumb, L"IndexStatic"));
    CJMComPtr<IZKElement> spTurn;
    EXPECT_EQ(spBar->GetChildElement(6, &spTurn), S_OK);
    spPanel->Destroy();
}

}  // namespace

namespace {

// An object that aggregates the toolbar: it hands out the toolbar's interface as its own and
// answers one of its own.
class CToolbarOuter : public com::CComObjectRootEx, public IAppWBoardInfoSink {
public:
    IUnknown* GetUnknown() { return static_cast<IAppWBoardInfoSink*>(this); }
    // The toolbar's interface is forwarded to the inner object; other requests are answered from
    // the outer's own table. While m_spInner is still null, as during the inner's creation, the
    // toolbar's interface is refused.
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        if (riid == com::IidOf<IPptToolbarCtrl>()) return m_spInner ? m_spInner->QueryInterface(riid, ppv) : E_NOINTERFACE;
        return com::detail::QueryEntries<CToolbarOuter, IAppWBoardInfoSink>(this, riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE OnTextureChanged() override { return S_OK; }
    // Holds the toolbar's own unknown, the one handed out at creation. Its references keep the
    // toolbar alive, unlike those taken on the toolbar's other interfaces, which count on the
    // outer object.
    CJMComPtr<IUnknown> m_spInner;
};

TEST_F(PptToolbarTest, TheToolbarCanLiveAggregatedInsideAnotherObject) {
    CJMComPtr<IClassFactory> spFactory;
    // The class factory is used because its CreateInstance takes the outer unknown that
    // aggregation needs.
    ASSERT_EQ(::DllGetClassObject(CLSID_PptToolbarCtrl, com::IidOf<IClassFactory>(), spFactory.ppv()), S_OK);
    CJMComPtr<com::CComObjectNoLock<CToolbarOuter>> spOuter;
    ASSERT_EQ(com::MakeObject(spOuter), S_OK);
    CJMComPtr<IPptToolbarCtrl> spWrong;
    EXPECT_EQ(spFactory->CreateInstance(spOuter->GetUnknown(), com::IidOf<IPptToolbarCtrl>(), spWrong.ppv()),
              CLASS_E_NOAGGREGATION)
        << "an aggregated object hands out its own unknown only";
    ASSERT_EQ(spFactory->CreateInstance(spOuter->GetUnknown(), com::IidOf<IUnknown>(), spOuter->m_spInner.ppv()), S_OK);

    // The query starts at the outer, which passes it to m_spInner, so creation has to be finished
    // before this works.
    CJMComPtr<IPptToolbarCtrl> spBar = com::QueryTo<IPptToolbarCtrl>(spOuter->GetUnknown());
    ASSERT_TRUE(spBar);
    EXPECT_TRUE(com::QueryTo<IAppWBoardInfoSink>(spBar.p())) << "the toolbar's interfaces lead to the outer object";
    const ULONG nOuter = spOuter->RefCount();
    CJMComPtr<IPptToolbarCtrl> spAgain = spBar;
    EXPECT_EQ(spOuter->RefCount(), nOuter + 1) << "the toolbar's references are the outer's";
    spAgain = nullptr;

    CJMComPtr<IZKElement> spParent = zk::sim::NewFrame(L"Holder");
    ASSERT_EQ(spBar->Create(spParent, 0), S_OK);
    CJMComPtr<IZKElement> spTurn;
    EXPECT_EQ(spBar->GetChildElement(6, &spTurn), S_OK);
    // spBar counts on the outer and does not hold the toolbar itself. It is dropped before
    // m_spInner, so no interface pointer is left to a toolbar already gone.
    spBar = nullptr;
    spTurn = nullptr;
    spParent->Destroy();
    spOuter->m_spInner = nullptr;  // the outer lets the toolbar go
}

}  // namespace
