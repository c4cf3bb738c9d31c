// The chat control's pictures (upload progress, download results, the viewer), its quick bar
// and the edit menu of both edits.
#include "vovido/MessageBoxSim.h"
#include <gtest/gtest.h>

#include "ChatFrameFixture.h"
#include "ConfWindowCtrl.h"
#include "zk/sim.h"

namespace folio::test {
namespace {

// Puts pictures, clicks and configurations into the chat control and reads the outcome from the
// simulated edits, viewer, message boxes and menus. Pictures are laid out in an edit by rectangle,
// and point messages then hit or miss them by coordinate. The quick-bar tests register an
// extension at a point, hand the control a bag naming that point and advance the clock until the
// extension is asked for its control. Openings, boxes and menus add up within a test, so later
// steps count on top of earlier ones.
FOLIO_DEFINE_GUID(kPicA, "{0A0A0A0A-0000-4000-8000-00000000000A}");
FOLIO_DEFINE_GUID(kPointA, "{1A1A1A1A-0000-4000-8000-00000000001A}");
FOLIO_DEFINE_GUID(kPointB, "{1B1B1B1B-0000-4000-8000-00000000001B}");

class ChatFramePartsTest : public ChatFrameFixture {
protected:
    // Lays a 20 by 20 picture against the left edge, so tops of 0, 20 and 40 stack without overlap
    // and a point at y 5, 25 or 45 picks exactly one of them. With bHit set, the picture object
    // handles a click itself.
    CJMComPtr<IUnknown> Picture(IZKElement* pEdit, const std::wstring& path, LONG top, DWORD dwKind = 0,
                                bool bHit = false) {
        zk::sim::RichEditPicture picture;
        picture.path = path;
        picture.dwKind = dwKind;
        picture.rect = RECT{0, top, 20, top + 20};
        picture.bHit = bHit;
        return zk::sim::AddRichEditPicture(pEdit, picture);
    }
    // The answer tells whether the message was consumed: the menu test expects true for 0x6E, and
    // 0x6F has to come back false.
    bool Point(IZKElement* pEdit, DWORD dwMsg, LONG x, LONG y) { return zk::sim::SendPointMessage(pEdit, dwMsg, x, y); }
};

// Builds the bag of one upload report. The picture's id and the flags sit in a nested
// "iExtraInfoData" bag, not at the top level, and leaving out the percentage gives the incomplete
// report that the control must refuse.
CJMComPtr<IJMData> ProgressBag(bool bWithPercent, REFGUID guid) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    CJMComPtr<IJMData> spExtra;
    // The child is created inside spBag, so what is set through spExtra below travels with the
    // returned bag.
    spBag->NewData("iExtraInfoData", &spExtra);
    spExtra->SetGUID("guidPic", guid);
    spExtra->SetBool("bIsShowProgressBar", TRUE);
    spExtra->SetBool("bIsUploadComplete", FALSE);
    // Keys are matched as strings, so this one has to stay letter for letter as the control reads
    // it; the 40 comes back as dwPercent in the progress test.
    if (bWithPercent) spExtra->SetDWord("uPrecent", 40);
    return spBag;
}

// Separates a malformed report from one that concerns nobody: a missing percentage or a null bag
// answers E_FAIL, while an unknown picture answers S_OK and changes nothing.
TEST_F(ChatFramePartsTest, UploadProgress) {
    zk::sim::RichEditPicture picture;
    picture.path = L"/p/a.png";
    picture.guid = kPicA;
    zk::sim::AddRichEditPicture(ShowEdit(), picture);
    EXPECT_EQ(m_chat->OnPicUploadProgress(ProgressBag(false, kPicA)), E_FAIL);
    EXPECT_EQ(zk::sim::RichEditPictures(ShowEdit())[0].nUploadUpdates, 0);
    // kPointA serves here merely as an id that no picture in the edit carries.
    EXPECT_EQ(m_chat->OnPicUploadProgress(ProgressBag(true, kPointA)), S_OK);
    EXPECT_EQ(zk::sim::RichEditPictures(ShowEdit())[0].nUploadUpdates, 0);
    EXPECT_EQ(m_chat->OnPicUploadProgress(ProgressBag(true, kPicA)), S_OK);
    // Taken after the third call, so a count of 1 also proves that neither of the two earlier
    // reports touched the picture.
    const zk::sim::RichEditPictureState state = zk::sim::RichEditPictures(ShowEdit())[0];
    EXPECT_EQ(state.nUploadUpdates, 1);
    EXPECT_EQ(state.dwPercent, 40u);
    EXPECT_EQ(state.bShowBar, TRUE);
    EXPECT_EQ(state.bComplete, FALSE);
    EXPECT_EQ(m_chat->OnPicUploadProgress(nullptr), E_FAIL);
}

TEST_F(ChatFramePartsTest, PictureResults) {
    // A null bag is answered with S_FALSE here, unlike OnPicUploadProgress, which answers E_FAIL.
    EXPECT_EQ(m_chat->OnPicInfo(nullptr), S_FALSE);
    // An empty bag is not refused. It reaches the edit as the all-zero id, no path and status 8,
    // the first entry of the list checked below.
    EXPECT_EQ(m_chat->OnPicInfo(Util::Data::NewData()), S_OK);
    CJMComPtr<IJMData> spFace = Util::Data::NewData();
    spFace->SetGUID("guidPic", kPicA);
    spFace->SetString("strPicPath", L"/faces/smile.png");
    spFace->SetBool("bFaceStore", TRUE);
    spFace->SetByte("cImageStatus", 3);
    EXPECT_EQ(m_chat->OnPicInfo(spFace), S_OK);
    // The same bag with the flag off: the path is still in it, but the edit now gets null in its
    // place.
    spFace->SetBool("bFaceStore", FALSE);
    EXPECT_EQ(m_chat->OnPicInfo(spFace), S_OK);
    const std::wstring zero = L"{00000000-0000-0000-0000-000000000000}";
    const std::wstring a = com::FormatGuid(kPicA);
    // One entry for each non-null call, in call order. Status 3 comes from "cImageStatus", and the
    // 8 appears where that key is missing.
    EXPECT_EQ(zk::sim::RichEditPicUpdates(ShowEdit()),
              (std::vector<std::wstring>{zero + L" null 8  1", a + L" /faces/smile.png 3  1", a + L" null 3  1"}));
}

// Stacks three pictures at y 0, 20 and 40, of which the middle one is a "sysres:" resource, and
// checks which of them the viewer's list names and which details of the clicked picture go along.
TEST_F(ChatFramePartsTest, TheViewerListsTheEditsOwnPictures) {
    CJMComPtr<IJMData> spExt = Util::Data::NewData();
    spExt->SetString("bsID", L"id-1");
    spExt->SetString("strTip", L"a tip");
    CJMComPtr<IJMBuffer> spBuf;
    ASSERT_TRUE(Util::Data::CreateJMBuffer(&spBuf));
    // Two bytes are enough to pin the conversion to text: 0x01 must keep its leading zero and 0xAB
    // come out in capitals, giving "01AB".
    const BYTE bytes[] = {0x01, 0xAB};
    spBuf->SetData(bytes, 2);
    spExt->SetBuffer("bufExt", spBuf);
    zk::sim::RichEditPicture own;
    own.path = L"/p/one.png";
    own.rect = RECT{0, 0, 20, 20};
    own.spExtData = spExt;
    zk::sim::AddRichEditPicture(ShowEdit(), own);
    Picture(ShowEdit(), L"sysres:Misc\\TipIcon2.png", 20);
    Picture(ShowEdit(), L"/p/two.jpg", 40, kPicKindStoredFace);
    // A double click on text opens nothing.
    EXPECT_FALSE(Point(ShowEdit(), 0x71, 50, 50) && !zk::sim::PicViewerOpenings().empty());
    // The log shows that the message did reach the control's check, so the empty list of openings
    // is its decision and not a message that got lost.
    EXPECT_TRUE(HasLog(L"Calyx|CFChatFrameCtrl", L"check OpenPictureViewOfRichEdit ( m_pShowEdit="));
    EXPECT_TRUE(zk::sim::PicViewerOpenings().empty());
    // The point (5, 5) lies in the first picture's rectangle, 0 to 20 both ways, so the id, tip
    // and bytes of its extra data are expected with the opening.
    Point(ShowEdit(), 0x71, 5, 5);
    ASSERT_EQ(zk::sim::PicViewerOpenings().size(), 1u);
    const zk::sim::PicViewerOpening opening = zk::sim::PicViewerOpenings()[0];
    EXPECT_EQ(opening.path, L"/p/one.png");
    EXPECT_EQ(opening.nValue1, 0);
    EXPECT_EQ(opening.nValue2, 1);
    // The list came through its pointer-wide address.
    EXPECT_TRUE(opening.bListRead);
    // The resource between the two files is left out, and the order is that of the edit.
    EXPECT_EQ(opening.list, (std::vector<std::wstring>{L"/p/one.png", L"/p/two.jpg"}));
    EXPECT_EQ(opening.id, L"id-1");
    EXPECT_EQ(opening.tip, L"a tip");
    EXPECT_EQ(opening.ext, L"01AB");
    EXPECT_EQ(opening.bStoreFace, FALSE);
    // A click on the stored face opens it too; the own resource opens alone.
    Point(ShowEdit(), 0x6D, 5, 45);
    ASSERT_EQ(zk::sim::PicViewerOpenings().size(), 2u);
    EXPECT_EQ(zk::sim::PicViewerOpenings()[1].bStoreFace, TRUE);
    Point(ShowEdit(), 0x6D, 5, 25);
    ASSERT_EQ(zk::sim::PicViewerOpenings().size(), 3u);
    // The click at y 25 hits the resource picture. The viewer opens for it as well, but with the
    // same two file paths, so the list does not depend on what was clicked.
    EXPECT_EQ(zk::sim::PicViewerOpenings()[2].list, (std::vector<std::wstring>{L"/p/one.png", L"/p/two.jpg"}));
    EXPECT_TRUE(vovido::sim::MessageBoxes().empty());
}

TEST_F(ChatFramePartsTest, AClickTheObjectHandlesOpensNothing) {
    // The last argument makes the picture object handle the click, which must keep the viewer
    // shut.
    Picture(InputEdit(), L"/p/hit.png", 0, 0, true);
    Point(InputEdit(), 0x6D, 5, 5);
    EXPECT_TRUE(zk::sim::PicViewerOpenings().empty());
    // A double click does not ask the object.
    Point(InputEdit(), 0x71, 5, 5);
    // Nothing had opened before, so this one opening belongs to the double click.
    EXPECT_EQ(zk::sim::PicViewerOpenings().size(), 1u);
}

// Both ways to fail end in the same box: a path the control does not accept as a picture, and a
// viewer that fails on an accepted one.
TEST_F(ChatFramePartsTest, ARefusedFormatShowsTheBoxOnce) {
    Picture(ShowEdit(), L"/p/file.txt", 0);
    Point(ShowEdit(), 0x71, 5, 5);
    EXPECT_TRUE(zk::sim::PicViewerOpenings().empty());
    // An assertion that stops the test, because the next lines index the first box.
    ASSERT_EQ(vovido::sim::MessageBoxes().size(), 1u);
    EXPECT_EQ(vovido::sim::MessageBoxes()[0].uType, 0x10u);
    // This test sets no string for either name, and the box is expected to show the names
    // themselves.
    EXPECT_EQ(vovido::sim::MessageBoxes()[0].text, L"Image_Open_Error");
    EXPECT_EQ(vovido::sim::MessageBoxes()[0].caption, L"Image_Open_Error_title");
    // A viewer that refuses shows it as well.
    Picture(ShowEdit(), L"/p/ok.png", 20);
    zk::sim::SetPicViewerFails(true);
    // y 25 falls in the second picture, 20 to 40, so the refused text file plays no part in this
    // second box.
    Point(ShowEdit(), 0x71, 5, 25);
    EXPECT_EQ(vovido::sim::MessageBoxes().size(), 2u);
}

TEST_F(ChatFramePartsTest, AnEditWithoutItsCollectionOpensNothing) {
    Picture(ShowEdit(), L"/p/a.png", 0);
    // The picture is in place and would open, so the missing collection alone is what stops the
    // viewer.
    zk::sim::RichEditScriptOf(ShowEdit())->bNoCollection = true;
    Point(ShowEdit(), 0x71, 5, 5);
    EXPECT_TRUE(zk::sim::PicViewerOpenings().empty());
    EXPECT_TRUE(HasLog(L"Calyx|CFChatFrameCtrl", L"GetPictureNamesFrom("));
}

// The quick bar: an element extension at the configured point that records the bags it got.
class CButtonExt : public com::CComObjectRootEx, public IZKElementExt {
public:
    FOLIO_COM_MAP(CButtonExt, IZKElementExt)
    HRESULT STDMETHODCALLTYPE GetProperties(REFGUID, BSTR, IJMData*, IJMData**) override { return E_NOTIMPL; }
    // Keeps a reference to the query bag, so a test can still read it after the call, and answers
    // with a plain button element made under the given parent.
    HRESULT STDMETHODCALLTYPE GetControl(REFGUID, BSTR, IJMData* pQuery, IZKElement* pParent,
                                         IZKControl** ppControl) override {
        bags.push_back(pQuery);
        CJMComPtr<IZKElement> spButton = zk::sim::NewTypedElement(L"button", L"QuickButton", pParent);
        // QueryInterface adds the reference that the caller receives; the one held by spButton
        // ends with this method.
        return spButton->QueryInterface(com::IidOf<IZKControl>(), reinterpret_cast<void**>(ppControl));
    }
    HRESULT STDMETHODCALLTYPE OnEvent(REFGUID, LONG, IJMData*, IJMData*) override { return S_OK; }
    std::vector<CJMComPtr<IJMData>> bags;
};

// Each configuration restarts a wait of 50 ms. A is set at 0 and would be due at 50, but B
// replaces it at 30 and moves the moment to 80: nothing at 79, B's bag at 80, and A's extension is
// never asked.
TEST_F(ChatFramePartsTest, TheLastConfigurationWithinFiftyMsIsBuilt) {
    CJMComPtr<com::CComObjectNoLock<CButtonExt>> spA, spB;
    com::MakeObject(spA);
    com::MakeObject(spB);
    Core().RegisterExtension(kPointA, GUID_NULL, nullptr, spA->GetUnknown());
    Core().RegisterExtension(kPointB, GUID_NULL, nullptr, spB->GetUnknown());
    // The first message shows at once and the other two stay queued, so the bar's timer runs while
    // the message timers are pending.
    for (int i = 1; i <= 3; ++i) Add(std::to_wstring(i));
    CJMComPtr<IJMData> spConfigA = Util::Data::NewData(), spConfigB = Util::Data::NewData();
    spConfigA->SetGUID("guidExtPointId", kPointA);
    spConfigB->SetGUID("guidExtPointId", kPointB);
    // An extra key that shows the configuration's own entries reaching the extension beside the
    // added "pChatFrameCtrl".
    spConfigB->SetDWord("dwExtra", 7);
    m_chat->SetQuickbarConfig(spConfigA);
    Advance(30);
    m_chat->SetQuickbarConfig(spConfigB);
    Advance(49);
    EXPECT_TRUE(spB->bags.empty());
    Advance(1);
    EXPECT_TRUE(spA->bags.empty());
    ASSERT_EQ(spB->bags.size(), 1u);
    CJMComPtr<IUnknown> spCtrl;
    DWORD dwExtra = 0;
    spB->bags[0]->GetPtr("pChatFrameCtrl", &spCtrl);
    spB->bags[0]->GetDWord("dwExtra", &dwExtra);
    EXPECT_EQ(com::QueryTo<ICFChatFrameCtrl>(spCtrl.p()).p(), m_chat.p());
    EXPECT_EQ(dwExtra, 7u);
    // The waiting messages still come.
    Advance(300);
    EXPECT_EQ(Shown().size(), 3u);
    // A second configuration starts from an empty frame.
    m_chat->SetQuickbarConfig(spConfigB);
    Advance(50);
    DWORD dwChildren = 0;
    Find(m_root, L"QuickbarExtFrame")->GetChildCount(&dwChildren);
    // One child and not two: the button of the first configuration has to be gone before the
    // second is built.
    EXPECT_EQ(dwChildren, 1u);
    zk::sim::RichEditState frame;
    zk::sim::RichEditOf(Find(m_root, L"QuickbarExtFrame"), frame);
    EXPECT_TRUE(frame.spExtSource);
}

TEST_F(ChatFramePartsTest, WithoutTheExtensionBarTheConfigurationWaits) {
    CJMComPtr<com::CComObjectNoLock<CButtonExt>> spA;
    com::MakeObject(spA);
    Core().RegisterExtension(kPointA, GUID_NULL, nullptr, spA->GetUnknown());
    CJMComPtr<IJMData> spConfig = Util::Data::NewData();
    spConfig->SetGUID("guidExtPointId", kPointA);
    // Without this factory the control cannot make an extension bar, although the extension itself
    // is registered.
    Core().UnregisterObjectFactory(com::IidOf<IYKExtBar>());
    m_chat->SetQuickbarConfig(spConfig);
    // Twice the 50 ms wait, so the attempt is certainly past when the bags are checked.
    Advance(100);
    EXPECT_TRUE(spA->bags.empty());
    host::OfferChatEditServices(Core());
    // The configuration is set again once the factory is back, and one bag shows that the earlier
    // failure does not block a later attempt.
    m_chat->SetQuickbarConfig(spConfig);
    Advance(50);
    EXPECT_EQ(spA->bags.size(), 1u);
}

// An extension whose control nothing but the extension bar's frame holds: a real quick-bar
// button, made by its class id.
class CPictureButtonExt : public com::CComObjectRootEx, public IZKElementExt {
public:
    FOLIO_COM_MAP(CPictureButtonExt, IZKElementExt)
    HRESULT STDMETHODCALLTYPE GetProperties(REFGUID, BSTR, IJMData*, IJMData**) override { return E_NOTIMPL; }
    // Makes the real button and creates it from the query bag, which has to carry the chat
    // control. If the object cannot be made or its Create fails, the caller gets E_FAIL and no
    // control.
    HRESULT STDMETHODCALLTYPE GetControl(REFGUID, BSTR, IJMData* pQuery, IZKElement* pParent,
                                         IZKControl** ppControl) override {
        CJMComPtr<ICFChatFrameQuickbarBtn> spButton;
        if (!Util::Core::CreateObject(CLSID_CFChatFrameQuickbarPictureBtn, com::IidOf<ICFChatFrameQuickbarBtn>(),
                                      spButton.ppv()) ||
            FAILED(spButton->Create(pParent, pQuery)))
            return E_FAIL;
        // spButton lets go on return. From then on the button lives by what the caller and the
        // frame hold, which is the point of the test below.
        return spButton->QueryInterface(com::IidOf<IZKControl>(), reinterpret_cast<void**>(ppControl));
    }
    HRESULT STDMETHODCALLTYPE OnEvent(REFGUID, LONG, IJMData*, IJMData*) override { return S_OK; }
};

// Follows the button's lifetime over two configurations: the frame must hold it once the bar that
// made it is gone, and must let it go when the next bar fills the frame.
TEST_F(ChatFramePartsTest, TheFrameKeepsTheButtonsTheBarMade) {
    CJMComPtr<com::CComObjectNoLock<CPictureButtonExt>> spExt;
    com::MakeObject(spExt);
    Core().RegisterExtension(kPointA, GUID_NULL, nullptr, spExt->GetUnknown());
    CJMComPtr<IJMData> spConfig = Util::Data::NewData();
    spConfig->SetGUID("guidExtPointId", kPointA);
    m_chat->SetQuickbarConfig(spConfig);
    Advance(50);
    CJMComPtr<IZKElement> spFirst = Find(m_root, L"CFChatFrameQuickbarPictureBtn");
    ASSERT_TRUE(spFirst);
    // The bar is gone; the button behind the element still answers and hears its click.
    EXPECT_TRUE(com::QueryTo<ICFChatFrameQuickbarPictureBtn>(spFirst.p()));
    ASSERT_TRUE(zk::sim::Click(spFirst));
    // The reports are compared as text, so the mix of 0x and 0X matters.
    EXPECT_EQ(m_reports->reports, (std::vector<std::wstring>{L"0x8003416", L"0X80037DA"}));
    // A later bar fills the frame anew: the first button goes, the new one stays.
    m_chat->SetQuickbarConfig(spConfig);
    Advance(50);
    // spFirst still holds the element, so the query is valid to make; it fails because the button
    // behind the element is gone.
    EXPECT_FALSE(com::QueryTo<ICFChatFrameQuickbarPictureBtn>(spFirst.p())) << "its button was released";
    CJMComPtr<IZKElement> spSecond = Find(m_root, L"CFChatFrameQuickbarPictureBtn");
    ASSERT_TRUE(spSecond);
    EXPECT_NE(spSecond, spFirst);
    EXPECT_TRUE(com::QueryTo<ICFChatFrameQuickbarPictureBtn>(spSecond.p()));
}

TEST_F(ChatFramePartsTest, TheEditMenu) {
    // On the empty input: select all is off.
    EXPECT_TRUE(Point(InputEdit(), 0x6E, 3, 4));
    ASSERT_EQ(zk::sim::PopupMenus().size(), 1u);
    const zk::sim::PopupMenuShown menu = zk::sim::PopupMenus()[0];
    ASSERT_EQ(menu.items.size(), 3u);
    EXPECT_EQ(menu.items[0].name, L"57634");
    EXPECT_EQ(menu.items[1].name, L"57642");
    EXPECT_EQ(menu.items[2].name, L"57633");
    EXPECT_EQ(menu.items[0].text, L"Rich_Menu_Copy");
    // The item 57642 is "select all", off while the input has nothing to select and on for the
    // display below, which has a message.
    EXPECT_FALSE(menu.items[1].bEnabled);
    EXPECT_TRUE(menu.items[2].bEnabled);
    EXPECT_EQ(menu.pt.x, 3);
    EXPECT_EQ(menu.pt.y, 4);
    zk::sim::RichEditScriptOf(InputEdit())->spContent = static_cast<IUnknown*>(Pack(L"typed").p());
    ASSERT_TRUE(zk::sim::ChoosePopupMenuItem(L"57633"));
    // The menu was opened on the input, so the input is cleared and the display is not.
    EXPECT_EQ(Edit(InputEdit()).nClears, 1);
    EXPECT_EQ(Edit(ShowEdit()).nClears, 0);
    EXPECT_EQ(m_reports->reports, std::vector<std::wstring>{L"0X800356B"});
    // Each command reaches the edit the menu opened on.
    Add(L"shown");
    struct Case {
        const wchar_t* name;
        const char* call;
    };
    // The command 57634 arrives at the edit as message 0x301, and 57642 as a selection from 0 to
    // -1, the whole text.
    const Case cases[] = {{L"57634", "SendEditMessage 0x301 0 0"}, {L"57642", "SetSel 0 -1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // The menu is opened anew on the display in each round, since a choice goes to the latest
        // menu.
        ASSERT_TRUE(Point(ShowEdit(), 0x6E, 1, 1));
        EXPECT_TRUE(zk::sim::PopupMenus().back().items[1].bEnabled);
        ASSERT_TRUE(zk::sim::ChoosePopupMenuItem(c.name));
        EXPECT_EQ(Display().calls.back(), c.call);
        // The input's last call must be a different one, which rules out a command sent to both
        // edits.
        EXPECT_NE(Edit(InputEdit()).calls.back(), c.call);
    }
}

// 0x6F is the neighbour of the menu's 0x6E: it must come back unconsumed, so that others can still
// handle it, and open no menu.
TEST_F(ChatFramePartsTest, OtherMessagesPassTheMenuListener) {
    EXPECT_FALSE(Point(InputEdit(), 0x6F, 1, 1));
    EXPECT_TRUE(zk::sim::PopupMenus().empty());
}

}  // namespace
}  // namespace folio::test
