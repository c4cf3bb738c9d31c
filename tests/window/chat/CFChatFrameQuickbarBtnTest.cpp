// The quick-bar buttons of the conference chat: their common make-up, the face button with the
// face panel, the picture button's limits and the screen-capture button's tooltip.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChatFrameFixture.h"
#include "com/ComObject.h"
#include "hearth/sim.h"
#include "keelson/CSCMgr.h"
#include "vovido/FileDialogSim.h"
#include "hearth/AppLockSim.h"
#include "win/CursorSim.h"
#include "win/Foreground.h"
#include "window/chat/CFChatFrameQuickbarBtn.h"
#include "zk/ChatQuickbar.h"
#include "zk/ImageObjSim.h"

namespace folio::test {
namespace {

std::wstring Text(IJMData* pData, LPCSTR key) {
    CJMBSTR bs;
    if (pData == nullptr || FAILED(pData->GetString(key, &bs)) || bs.m_str == nullptr) return L"<none>";
    return bs.m_str;
}

// Stands in for the face panel. It shows nothing, but keeps the callback, so a test can later give
// the panel's answer through FaceBtnTest::Choose.
class CFacePanel : public com::CComObjectRootEx, public IYKFacePanelService {
public:
    FOLIO_COM_MAP(CFacePanel, IYKFacePanelService)
    HRESULT STDMETHODCALLTYPE ShowFacePanel(IZKElement* pOwner, IJMData* pBag, IJMCallback* pCallback) override {
        owner = pOwner;
        // The bags pile up, one for each call, while the owner and the callback are those of the
        // latest call.
        bags.emplace_back(pBag);
        callback = pCallback;
        return S_OK;
    }
    CJMComPtr<IZKElement> owner;
    std::vector<CJMComPtr<IJMData>> bags;
    CJMComPtr<IJMCallback> callback;
};

class CFaceRecords : public com::CComObjectRootEx, public IYKFaceRecordService {
public:
    FOLIO_COM_MAP(CFaceRecords, IYKFaceRecordService)
    HRESULT STDMETHODCALLTYPE AddFaceRecord(IJMData* pFace) override {
        ids.push_back(Text(pFace, "strId"));
        return S_OK;
    }
    std::vector<std::wstring> ids;
};

// Notes each start as "value1 value2" and answers with hr, so a refused capture is still seen as a
// call.
class CCapture : public com::CComObjectRootEx, public IYKScreenCaptureService {
public:
    FOLIO_COM_MAP(CCapture, IYKScreenCaptureService)
    HRESULT STDMETHODCALLTYPE StartCapture(DWORD dwValue1, DWORD dwValue2) override {
        calls.push_back(std::to_string(dwValue1) + " " + std::to_string(dwValue2));
        return hr;
    }
    HRESULT hr = S_OK;
    std::vector<std::string> calls;
};

// Answers every name with the same text and notes which name was asked. The returned string is
// detached from its temporary and belongs to the caller.
class CHotKeys : public com::CComObjectRootEx, public IYKHotKeyService {
public:
    FOLIO_COM_MAP(CHotKeys, IYKHotKeyService)
    HRESULT STDMETHODCALLTYPE GetHotKeyText(LPCWSTR pszName, BSTR* pbsText) override {
        asked.emplace_back(pszName);
        *pbsText = CJMBSTR(text.c_str()).Detach();
        return S_OK;
    }
    std::wstring text;
    std::vector<std::wstring> asked;
};

class CConfigs : public com::CComObjectRootEx, public CSCMgr {
public:
    FOLIO_COM_MAP(CConfigs, CSCMgr)
    HRESULT STDMETHODCALLTYPE GetCurrentConfigData(DWORD* pdwConfigId, IJMData** ppData) override {
        // Answers for configuration 1005 alone, and for that only after a test has set data; until
        // then the button has to fall back on its default limits.
        if (*pdwConfigId != 1005 || !data) return E_FAIL;
        return data.CopyTo(ppData);
    }
    HRESULT STDMETHODCALLTYPE AddCSCMiscSink(DWORD, IAppCSCMiscSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveCSCMiscSink(DWORD, IAppCSCMiscSink*) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE DownloadFile(IJMData*, IAppCSCDownloadSink*) override { return E_FAIL; }
    // The bag is handed out by reference, so a value changed between two clicks is what the next
    // read finds.
    CJMComPtr<IJMData> data;
};

// Returns the concrete class and not an interface, so a test can reach the recorded fields as well
// as register the object.
template <class T>
CJMComPtr<com::CComObjectNoLock<T>> MakeFake() {
    CJMComPtr<com::CComObjectNoLock<T>> sp;
    com::MakeObject(sp);
    return sp;
}

// A file of `size` bytes starting with `head`.
std::string WriteFile(const std::filesystem::path& path, const std::vector<unsigned char>& head, std::size_t size) {
    // Binary mode keeps the bytes as given, and an existing file of that name is replaced.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // Seeks to the last byte and writes a single zero, which gives the file its exact size without
    // writing the rest: for 4 MiB that is the offset 4194303. When the head already fills the
    // size, nothing is added, so a three-byte "abc" stays just that.
    if (size > head.size()) {
        out.seekp(static_cast<std::streamoff>(size - 1));
        out.put('\0');
    }
    return path.string();
}
// The height comes before the width, each with its high byte first: 800 by 600 ends in 02 58 03
// 20, then 03.
std::vector<unsigned char> JpegHead(unsigned w, unsigned h) {
    return {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11, 0x08,
            static_cast<unsigned char>(h >> 8), static_cast<unsigned char>(h), static_cast<unsigned char>(w >> 8),
            static_cast<unsigned char>(w), 0x03};
}
// The other way round from the JPEG head: width first, low byte first, so 10 by 10 gives 0A 00 0A
// 00.
std::vector<unsigned char> GifHead(unsigned w, unsigned h) {
    return {'G', 'I', 'F', '8', '9', 'a', static_cast<unsigned char>(w), static_cast<unsigned char>(w >> 8),
            static_cast<unsigned char>(h), static_cast<unsigned char>(h >> 8)};
}

// 1048576 bytes, so the 6291456 used below is exactly six of these.
constexpr std::size_t kMiB = 1 << 20;

// Gives each test a window with an empty bar, its own directory for files, and the simulated
// dialog, cursor and mouse in a known state.
class QuickbarBtnTest : public ChatFrameFixture {
protected:
    QuickbarBtnTest() {
        hearth::sim::SetString(L"Folio", L"Folio_ChatFrame_Quickbar_SelectFace", L"Faces");
        hearth::sim::SetString(L"Folio", L"Folio_ChatFrame_Quickbar_SelectPicture", L"Pictures");
        hearth::sim::SetString(L"Folio", L"Folio_ChatFrame_Quickbar_StartScrCap", L"Capture");
        // The button replaces $SIZE$ with the limit in megabytes, so a limit of 6291456 bytes
        // reads "over 6 MB".
        hearth::sim::SetString(L"Folio", L"Folio_ChatFrame_Picture_OversizePrecheck", L"over $SIZE$ MB");
        hearth::sim::SetString(L"Folio", L"Folio_ChatFrame_Gif_OversizePrecheck", L"gif over $SIZE$ MB");
        hearth::sim::SetString(L"Folio", L"Folio_ChatFrame_Pixel_OverlimitPrecheck", L"too many pixels");
        // The buttons load an image object for each of their faces, and this factory supplies
        // them.
        Core().RegisterObjectFactory(com::IidOf<ImageObj>(), &zk::sim::CreateImageObj);
        m_win = zk::sim::NewTypedElement(L"window", L"Win", nullptr);
        m_bar = zk::sim::NewTypedElement(L"frame", L"Bar", m_win);
        // The process id keeps test processes that run side by side out of each other's files.
        m_dir = std::filesystem::temp_directory_path() / ("folio-quickbar-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        // These simulations are shared by the whole process, so they are cleared before the test
        // as well as after it.
        vovido::sim::ClearFileDialogs();
        win::sim::SetCursorPosition(0, 0);
        win::sim::SetWindowUnderCursor(nullptr);
        win::sim::SetMainMouseButtonDown(false);
    }
    ~QuickbarBtnTest() override {
        // The buttons go first, while the window and the bar they sit in still exist.
        for (IZKElement* p : m_buttons) p->Destroy();
        m_buttons.clear();
        if (m_win) m_win->Destroy();
        // With an error code the removal reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        vovido::sim::ClearFileDialogs();
        win::sim::SetWindowUnderCursor(nullptr);
        win::sim::SetMainMouseButtonDown(false);
    }

    // The least a button accepts: Create fails without "pChatFrameCtrl".
    CJMComPtr<IJMData> Bag() {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetPtr("pChatFrameCtrl", m_chat);
        return spBag;
    }
    // Makes a button, creates it under the bar and remembers it for the teardown. It returns an
    // empty pointer if the class cannot be made, so callers check the result before use.
    template <class I>
    CJMComPtr<I> Button(REFCLSID clsid) {
        CJMComPtr<I> sp;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(Util::Core::CreateObject(clsid, com::IidOf<I>(), sp.ppv()));
        if (!sp) return sp;
        EXPECT_EQ(sp->Create(m_bar, Bag()), S_OK);
        // Noted even if Create has failed, so the destructor calls Destroy on it too.
        m_buttons.emplace_back(sp.p());
        return sp;
    }
    zk::sim::RichEditState Input() { return Edit(InputEdit()); }
    HWND WinHandle() {
        HWND h = nullptr;
        com::QueryTo<IZKWin>(m_win.p())->GetHWND(&h);
        return h;
    }
    void Fire(IUnknown* pButton, DWORD dwEvent, IJMData* pParam) {
        com::QueryTo<IZKEventSupporter>(pButton)->FireEvent(dwEvent, pParam);
    }
    std::vector<std::wstring> Reports() const { return m_reports->reports; }

    CJMComPtr<IZKElement> m_win, m_bar;
    std::vector<CJMComPtr<IZKElement>> m_buttons;
    std::filesystem::path m_dir;
};

// --- the common pattern ---

TEST_F(QuickbarBtnTest, CreateWithoutTheChatControlFails) {
    for (REFCLSID clsid : {CLSID_CFChatFrameQuickbarFaceBtn, CLSID_CFChatFrameQuickbarPictureBtn,
                           CLSID_CFChatFrameQuickbarScrCapBtn}) {
        CJMComPtr<ICFChatFrameQuickbarBtn> sp;
        ASSERT_TRUE(Util::Core::CreateObject(clsid, com::IidOf<ICFChatFrameQuickbarBtn>(), sp.ppv()));
        // Both a null bag and a bag without the chat control are refused.
        EXPECT_EQ(sp->Create(m_bar, nullptr), E_FAIL);
        EXPECT_EQ(sp->Create(m_bar, Util::Data::NewData()), E_FAIL);
        // Starts at 1, so a count that was never written does not pass for an empty bar.
        DWORD dwChildren = 1;
        m_bar->GetChildCount(&dwChildren);
        EXPECT_EQ(dwChildren, 0u);
    }
}

TEST_F(QuickbarBtnTest, ButtonsTakeTheirLookUnderTheBar) {
    struct Case {
        REFCLSID clsid;
        LONG nLeft;
        DWORD dwStyle;
        std::wstring tooltip, image;  // the images' common start
    };
    // The face button differs from the other two in its left margin, 7 against 10, and in its
    // style, 0x7 against 0x3. The image names are parts of file names and must match them letter
    // for letter.
    const Case cases[] = {{CLSID_CFChatFrameQuickbarFaceBtn, 7, 0x7, L"Faces", L"FaceBtn_"},
                          {CLSID_CFChatFrameQuickbarPictureBtn, 10, 0x3, L"Pictures", L"PitureBtn_"},
                          {CLSID_CFChatFrameQuickbarScrCapBtn, 10, 0x3, L"Capture", L"ScrCapBtn_"}};
    for (const Case& c : cases) {
        CJMComPtr<ICFChatFrameQuickbarBtn> sp = Button<ICFChatFrameQuickbarBtn>(c.clsid);
        ASSERT_TRUE(sp);
        CJMComPtr<IZKElement> spParent;
        sp->GetParent(&spParent);
        // Both sides are queried for IUnknown first, because that is the one interface whose
        // pointer identifies a COM object.
        EXPECT_TRUE(com::QueryTo<IUnknown>(spParent.p()) == com::QueryTo<IUnknown>(m_bar.p()));
        RECT margins{};
        sp->GetMargins(&margins);
        EXPECT_EQ(margins.left, c.nLeft);
        EXPECT_EQ(margins.top + margins.right + margins.bottom, 0);
        DWORD dwStyle = 0;
        sp->GetStyle(&dwStyle);
        EXPECT_EQ(dwStyle, c.dwStyle);
        EXPECT_EQ(zk::sim::AttributeOf(sp, L"style"), L"iconbutton");
        EXPECT_EQ(zk::sim::AttributeOf(sp, L"align"), L"LEFTCENTER");
        CJMBSTR bsTip;
        sp->GetTooltip(&bsTip);
        EXPECT_EQ(std::wstring(bsTip.m_str), c.tooltip);
        // Each face its own image object, loaded from the plug-in's resources.
        const zk::sim::RichEditState look = Edit(sp);
        const wchar_t* const kFaces[3] = {L"normal.png", L"hover.png", L"down.png"};
        // The index is the button's face: 0 normal, 1 hover, 2 down. The panel-closing test uses
        // the same numbers.
        for (INT nFace = 0; nFace < 3; ++nFace) {
            const std::wstring& path = look.faceImages[nFace];
            // Searched for and not compared whole, since the part of the path before it depends on
            // where the resources lie.
            EXPECT_NE(path.find(L"Folio\\ChatFrame\\" + c.image + kFaces[nFace]), std::wstring::npos) << path;
            CJMComPtr<IUnknown> spImage;
            EXPECT_EQ(com::QueryTo<IZKFaceImages>(sp.p())->GetFaceImage(nFace, &spImage), S_OK);
            EXPECT_TRUE(com::QueryTo<ImageObj>(spImage.p()));
        }
    }
}

TEST_F(QuickbarBtnTest, ChatFrameEventHandlerAnswersNotImplemented) {
    CJMComPtr<IYKChatFrameEvtHandler> spFace =
        com::QueryTo<IYKChatFrameEvtHandler>(Button<ICFChatFrameQuickbarFaceBtn>(CLSID_CFChatFrameQuickbarFaceBtn).p());
    CJMComPtr<IYKChatFrameEvtHandler> spCap = com::QueryTo<IYKChatFrameEvtHandler>(
        Button<ICFChatFrameQuickbarScrCapBtn>(CLSID_CFChatFrameQuickbarScrCapBtn).p());
    // The picture button does not offer this interface at all, while the other two offer it and
    // answer E_NOTIMPL.
    EXPECT_FALSE(com::QueryTo<IYKChatFrameEvtHandler>(
        Button<ICFChatFrameQuickbarPictureBtn>(CLSID_CFChatFrameQuickbarPictureBtn).p()));
    // Raw pointers are enough here, as spFace and spCap hold their references through the loop.
    for (IYKChatFrameEvtHandler* p : {spFace.p(), spCap.p()}) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Notify(1, nullptr), E_NOTIMPL);
        // Both start at 7, so the 0 and 1 below prove that the method writes its outputs although
        // it answers E_NOTIMPL.
        DWORD a = 7, b = 7;
        EXPECT_EQ(p->GetEventValues(&a, &b), E_NOTIMPL);
        EXPECT_EQ(a, 0u);
        EXPECT_EQ(b, 1u);
    }
}

TEST_F(QuickbarBtnTest, PictureRecordStartsAtItsDefaults) {
    // Not every field starts at zero: dwOne is 1 and dwSix is 6. Clearing such a record to zero
    // bytes would therefore not give its starting state, and would also damage its string and
    // pointer members.
    const YKPicInfo info{};
    EXPECT_EQ(info.dwMask, 0u);
    EXPECT_TRUE(info.strPath.IsEmpty());
    EXPECT_EQ(info.dwPathValue, 0u);
    EXPECT_EQ(info.dwPicKind, 0u);
    EXPECT_TRUE(info.guidFirst == GUID_NULL);
    EXPECT_TRUE(info.guidSecond == GUID_NULL);
    EXPECT_TRUE(info.strFirst.IsEmpty());
    EXPECT_FALSE(info.spShortcut);
    EXPECT_EQ(info.dwReserved, 0u);
    EXPECT_TRUE(info.strSecond.IsEmpty());
    EXPECT_EQ(info.dwOne, 1u);
    EXPECT_EQ(info.dwZero, 0u);
    EXPECT_EQ(info.dwSix, 6u);
    EXPECT_FALSE(info.spExtData);
    EXPECT_FALSE(info.spFirstObj);
    EXPECT_TRUE(info.strThird.IsEmpty());
    EXPECT_EQ(info.dwZeroSecond, 0u);
    EXPECT_FALSE(info.spSecondObj);
    EXPECT_EQ(info.dwZeroThird, 0u);
    EXPECT_TRUE(info.strLast.IsEmpty());
}

// --- the face button ---

class FaceBtnTest : public QuickbarBtnTest {
protected:
    FaceBtnTest() {
        // The two fakes are members with initializers, so they exist before this body runs and can
        // be registered ahead of the button.
        Core().RegisterService(com::IidOf<IYKFacePanelService>(), m_panel->GetUnknown());
        Core().RegisterService(com::IidOf<IYKFaceRecordService>(), m_records->GetUnknown());
        m_face = Button<ICFChatFrameQuickbarFaceBtn>(CLSID_CFChatFrameQuickbarFaceBtn);
        RECT rc{10, 20, 40, 50};
        m_face->SetRect(&rc);
        // Read back instead of reusing rc, so the tests compare with the rectangle the button
        // really has.
        m_face->GetRect(&m_rc);
    }
    RECT m_rc{};
    // Event 289 carries the new state in "bPushed": TRUE opens the panel, FALSE closes it and
    // focuses the edit.
    void Press(BOOL bPushed) {
        CJMComPtr<IJMData> spParam = Util::Data::NewData();
        spParam->SetBool("bPushed", bPushed);
        Fire(m_face, 289, spParam);
    }
    // Builds the panel's reply for a chosen face. An empty id leaves the key out altogether, which
    // is what makes the button compute one from the file.
    CJMComPtr<IJMData> Face(INT nType, const std::wstring& file, const std::wstring& id, const std::wstring& shortcut) {
        CJMComPtr<IJMData> spReply = Util::Data::NewData();
        spReply->SetInt("nFaceType", nType);
        spReply->SetString("strFileorg", file.c_str());
        if (!id.empty()) spReply->SetString("strId", id.c_str());
        spReply->SetString("strShortcut", shortcut.c_str());
        return spReply;
    }
    // Plays the panel's answer. It works only after a Press that reached the panel, since that is
    // where the callback comes from; before it the result is E_UNEXPECTED.
    HRESULT Choose(LONG nResult, IJMData* pReply) {
        if (!m_panel->callback) return E_UNEXPECTED;
        return m_panel->callback->OnCallback(nResult, pReply);
    }
    CJMComPtr<com::CComObjectNoLock<CFacePanel>> m_panel = MakeFake<CFacePanel>();
    CJMComPtr<com::CComObjectNoLock<CFaceRecords>> m_records = MakeFake<CFaceRecords>();
    CJMComPtr<ICFChatFrameQuickbarFaceBtn> m_face;
};

// The bag for the panel carries the button's rectangle as four integers along with the flags for
// showing it.
TEST_F(FaceBtnTest, PressOpensThePanelAndReleaseFocusesTheEdit) {
    ASSERT_TRUE(m_face);
    Press(TRUE);
    ASSERT_EQ(m_panel->bags.size(), 1u);
    IJMData* pBag = m_panel->bags[0];
    INT n = 0;
    pBag->GetInt("nLeft", &n);
    EXPECT_EQ(n, m_rc.left);
    pBag->GetInt("nTop", &n);
    EXPECT_EQ(n, m_rc.top);
    pBag->GetInt("nRight", &n);
    EXPECT_EQ(n, m_rc.right);
    pBag->GetInt("nBottom", &n);
    EXPECT_EQ(n, m_rc.bottom);
    BOOL b = FALSE;
    pBag->GetBool("bShow", &b);
    EXPECT_TRUE(b);
    pBag->GetBool("bShowCustomFace", &b);
    EXPECT_TRUE(b);
    pBag->GetBool("bShowEnableShortCutMenu", &b);
    EXPECT_FALSE(b);
    // Opening the panel leaves the focus where it is; the edit gets it on release.
    EXPECT_EQ(Input().nFocus, 0);
    EXPECT_EQ(Reports(), (std::vector<std::wstring>{L"0X80037D8", L"0x8003414"}));

    Press(FALSE);
    // The release goes to the panel as a second call with bShow FALSE, not through a separate
    // method.
    ASSERT_EQ(m_panel->bags.size(), 2u);
    m_panel->bags[1]->GetBool("bShow", &b);
    EXPECT_FALSE(b);
    EXPECT_EQ(Input().nFocus, 1);
}

TEST_F(FaceBtnTest, CustomFacesFollowTheAttributeAndWithoutAPanelOnlyFocus) {
    // SetMetadata is called on the implementing class, so the interface pointer is cast to it.
    CCFChatFrameQuickbarFaceBtn* pImpl = dynamic_cast<CCFChatFrameQuickbarFaceBtn*>(m_face.p());
    ASSERT_NE(pImpl, nullptr);
    // Null attributes give 1, the value of S_FALSE, and not an error.
    EXPECT_EQ(pImpl->SetMetadata(nullptr), 1);
    CJMComPtr<IJMData> spAttributes = Util::Data::NewData();
    spAttributes->SetBool("enableCustomFace", FALSE);
    EXPECT_EQ(pImpl->SetMetadata(spAttributes), S_OK);
    BOOL bEnable = TRUE;
    m_face->GetEnableCustomFace(&bEnable);
    EXPECT_FALSE(bEnable);
    // A null output pointer is accepted and answered with S_OK.
    EXPECT_EQ(m_face->GetEnableCustomFace(nullptr), S_OK);
    Press(TRUE);
    ASSERT_EQ(m_panel->bags.size(), 1u);
    BOOL b = TRUE;
    m_panel->bags[0]->GetBool("bShowCustomFace", &b);
    EXPECT_FALSE(b);

    // Without a panel service the release must still report and bring the focus back to the edit.
    Core().UnregisterService(com::IidOf<IYKFacePanelService>());
    m_reports->reports.clear();
    Press(FALSE);
    EXPECT_EQ(Reports(), std::vector<std::wstring>{L"0X80037D8"});
    EXPECT_EQ(Input().nFocus, 1);
}

TEST_F(FaceBtnTest, PanelClosingSetsTheButtonFaceByCursorWindowAndMainButton) {
    // The first press is needed for its callback, which every Choose below goes through.
    Press(TRUE);
    struct Case {
        POINT pt;
        bool bOverOwnWindow, bDown;
        INT nFace;
        BOOL bPushed;
    };
    // The points five pixels in must lie inside the button, or the cases would test something
    // else.
    ASSERT_LT(m_rc.left + 5, m_rc.right);
    ASSERT_LT(m_rc.top + 5, m_rc.bottom);
    // Points relative to the button's top-left corner.
    const Case cases[] = {{{5, 5}, true, true, 2, TRUE},  {{5, 5}, true, false, 1, FALSE},
                          {{5, 5}, false, true, 0, FALSE}, {{-1, 5}, true, true, 0, FALSE},
                          {{m_rc.right - m_rc.left, 5}, true, false, 0, FALSE}};
    // All three conditions decide: cursor on the button, own window under it and main button down
    // give face 2 and pushed. With the button up it is face 1, and another window or a point
    // outside gives 0. The last case stands on the right edge, which already counts as outside.
    for (const Case& c : cases) {
        win::sim::SetCursorPosition(m_rc.left + c.pt.x, m_rc.top + c.pt.y);
        // 0x1234 is just a handle that is not the window's.
        win::sim::SetWindowUnderCursor(c.bOverOwnWindow ? WinHandle() : reinterpret_cast<HWND>(0x1234));
        win::sim::SetMainMouseButtonDown(c.bDown);
        // The reply names a face that could be inserted, but the result -3 just closes the panel;
        // the check after the loop finds nothing inserted.
        EXPECT_EQ(Choose(-3, Face(2, L"/f.png", L"x", L"")), S_OK);
        INT nFace = -1;
        m_face->GetFace(&nFace);
        EXPECT_EQ(nFace, c.nFace) << c.pt.x << " " << c.bOverOwnWindow << c.bDown;
        EXPECT_EQ(dynamic_cast<CCFChatFrameQuickbarFaceBtn*>(m_face.p())->IsPushed(), c.bPushed);
    }
    // A closed panel or no reply inserts nothing, reports nothing more and leaves the button
    // as drawn; a face redraws it.
    Choose(0, nullptr);
    // Covers the five closings above as well as the call without a reply.
    EXPECT_TRUE(Input().inserted.empty());
    EXPECT_EQ(Input().nFocus, 0);
    EXPECT_EQ(Reports().back(), L"0x8003414");
    EXPECT_EQ(Edit(m_face).frameCalls, std::vector<std::string>{});
    Choose(-2, Face(0, L"", L"", L""));
    // A reply of type 0 inserts nothing, yet the button is redrawn once for it.
    EXPECT_EQ(Edit(m_face).frameCalls, std::vector<std::string>{"update 0"});
}

// Walks through the face types and checks the picture record that each one puts into the input
// edit.
TEST_F(FaceBtnTest, FacesAreInsertedByType) {
    Press(TRUE);
    struct Case {
        INT nType;
        std::wstring shortcut;
        bool bInserted;
        DWORD dwMask, dwKind;
        std::wstring expectShortcut;  // "<none>" without a bag
        LPCSTR pszIdKey;
    };
    // Types 0, 5, 6 and 10 insert nothing. An empty shortcut becomes "1212", or "1213" for type 8.
    // Comparing the masks shows what the bits go with: type 3 has no shortcut bag and 0x07 where
    // the others have 0x27, and types 8 and 9 have 0x400 on top for their extra data.
    const Case cases[] = {
        {0, L"", false, 0, 0, L"", nullptr},          {5, L"", false, 0, 0, L"", nullptr},
        {6, L"", false, 0, 0, L"", nullptr},          {10, L"", false, 0, 0, L"", nullptr},
        {2, L"", true, 0x27, 3, L"1212", nullptr},    {2, L"/s", true, 0x27, 3, L"/s", nullptr},
        {3, L"/s", true, 0x07, 4, L"<none>", nullptr}, {4, L"", true, 0x27, 8, L"1212", nullptr},
        {7, L"", true, 0x27, 7, L"1212", nullptr},    {8, L"", true, 0x427, 6, L"1213", "bsID"},
        {9, L"/e", true, 0x427, 9, L"/e", "EmojiFaceID"},
    };
    // Counts on through all cases, because the edit is focused for each choice, also for those
    // that insert nothing.
    int nFocus = 0;
    for (const Case& c : cases) {
        // The edit keeps the faces of earlier rounds, so each round checks the growth by one or
        // none.
        const std::size_t before = Input().inserted.size();
        m_reports->reports.clear();
        EXPECT_EQ(Choose(-2, Face(c.nType, L"/faces/a.gif", L"77", c.shortcut)), S_OK);
        const zk::sim::RichEditState state = Input();
        EXPECT_EQ(state.nFocus, ++nFocus) << c.nType;
        EXPECT_EQ(Reports(), std::vector<std::wstring>{L"0x8003415"}) << c.nType;
        ASSERT_EQ(state.inserted.size(), before + (c.bInserted ? 1 : 0)) << c.nType;
        if (!c.bInserted) continue;
        const YKPicInfo& info = state.inserted.back();
        EXPECT_EQ(info.dwMask, c.dwMask) << c.nType;
        EXPECT_EQ(info.dwPicKind, c.dwKind) << c.nType;
        EXPECT_EQ(info.strPath.str(), L"/faces/a.gif");
        EXPECT_EQ(info.dwPathValue, 1u);
        EXPECT_EQ(Text(info.spShortcut, "bsShortcut"), c.expectShortcut) << c.nType;
        if (c.pszIdKey == nullptr) {
            EXPECT_FALSE(info.spExtData) << c.nType;
        } else {
            ASSERT_TRUE(info.spExtData);
            // The id of the face is stored under a key that depends on the type: "bsID" for type
            // 8, "EmojiFaceID" for type 9.
            EXPECT_EQ(Text(info.spExtData, c.pszIdKey), L"77");
            DWORD dwType = 0;
            EXPECT_EQ(info.spExtData->GetDWord("YKRichEdit_ImageType", &dwType), S_OK);
            // The extra data repeats the picture kind of the record, and the two must agree.
            EXPECT_EQ(dwType, c.dwKind);
        }
    }
    // Type 1: the id is the index of a system face; type 0 never reaches the record service.
    Choose(-2, Face(1, L"", L"14", L""));
    EXPECT_EQ(Input().faces, std::vector<INT>{14});
    // Eleven cases and this type 1 make twelve choices, less the one of type 0. So types 5, 6 and
    // 10 are recorded although they insert nothing.
    EXPECT_EQ(m_records->ids.size(), 11u);
}

TEST_F(FaceBtnTest, AFaceWithoutIdTakesItsFileHashOrIsDropped) {
    Press(TRUE);
    // Size and head are both three bytes, so the file holds exactly "abc" and its digest is known.
    const std::string file = WriteFile(m_dir / "face.gif", {'a', 'b', 'c'}, 3);
    const std::wstring wfile(file.begin(), file.end());
    Choose(-2, Face(8, L"OSRoot:" + wfile, L"", L""));
    ASSERT_EQ(Input().inserted.size(), 1u);
    // The digest of "abc".
    const std::wstring hash = L"900150983CD24FB0D6963F7D28E17F72";
    EXPECT_EQ(Text(Input().inserted[0].spExtData, "bsID"), hash);
    EXPECT_EQ(Text(Input().inserted[0].spShortcut, "bsShortcut"), L"1213");
    EXPECT_EQ(m_records->ids, std::vector<std::wstring>{hash});

    m_reports->reports.clear();
    // No file means no hash and so no id: the face is dropped before it is inserted, recorded or
    // reported.
    Choose(-2, Face(2, L"OSRoot:" + (m_dir / "missing.gif").wstring(), L"", L""));
    EXPECT_EQ(Input().inserted.size(), 1u);
    EXPECT_EQ(m_records->ids.size(), 1u);
    EXPECT_TRUE(Reports().empty());
}

// --- the picture button ---

TEST(PictureLimitsTest, Verdicts) {
    // The cases below show the defaults: 6 MiB for a picture and 3 MiB for a GIF, both inclusive.
    const PictureLimits defaults;
    PictureLimits configured;
    configured.dwMaxWidth = 1024;
    configured.dwMaxHeight = 768;
    struct Case {
        PictureLimits limits;
        ULONGLONG u64Size;
        bool bGif;
        DWORD w, h;
        PictureVerdict verdict;
    };
    // The sizes sit right at the limits: 6291456 passes and one byte more does not. A GIF beyond 6
    // MiB gives Oversize and not GifOversize, so the general limit is checked first. The size
    // (1ull << 32) + 10 would shrink to 10 if it were cut to 32 bits. A picture of 0 by 0 pixels
    // counts as over the pixel limit, and width and height are each held to their own maximum.
    const Case cases[] = {
        {defaults, 6291456, false, 800, 600, PictureVerdict::Pass},
        {defaults, 6291457, false, 800, 600, PictureVerdict::Oversize},
        {defaults, 6291457, true, 800, 600, PictureVerdict::Oversize},
        {defaults, 4 * kMiB, true, 800, 600, PictureVerdict::GifOversize},
        {defaults, 3145728, true, 800, 600, PictureVerdict::Pass},
        {defaults, 4 * kMiB, false, 800, 600, PictureVerdict::Pass},
        {defaults, 4 * kMiB, false, 0, 0, PictureVerdict::PixelOverlimit},
        {defaults, (1ull << 32) + 10, false, 800, 600, PictureVerdict::Oversize},
        {configured, 100, false, 1024, 768, PictureVerdict::Pass},
        {configured, 100, false, 1025, 768, PictureVerdict::PixelOverlimit},
        {configured, 100, false, 1024, 769, PictureVerdict::PixelOverlimit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckPicture(c.limits, c.u64Size, c.bGif, c.w, c.h), c.verdict) << c.u64Size << " " << c.w;
}

class PictureBtnTest : public QuickbarBtnTest {
protected:
    PictureBtnTest() {
        // Registered without data, so the default limits hold until a test sets some.
        Core().RegisterService(com::IidOf<CSCMgr>(), m_configs->GetUnknown());
        m_picture = Button<ICFChatFrameQuickbarPictureBtn>(CLSID_CFChatFrameQuickbarPictureBtn);
    }
    // Queues the user's choice ahead of the click, because the dialog is answered while the event
    // runs. An empty path queues nothing, which stands for a cancelled dialog. The reports are
    // cleared so that each click is checked by itself.
    void ClickWith(const std::string& path) {
        if (!path.empty()) vovido::sim::QueueFileDialogChoice({1, std::wstring(path.begin(), path.end()), {}});
        m_reports->reports.clear();
        Fire(m_picture, ZKEvent_Click, nullptr);
    }
    // Collects the last text of each message in the display, which for a tip line is its wording.
    std::vector<std::wstring> Tips() {
        std::vector<std::wstring> out;
        for (const zk::sim::RichEditMsg& msg : Display().messages)
            if (!msg.texts.empty()) out.push_back(msg.texts.back());
        return out;
    }
    CJMComPtr<com::CComObjectNoLock<CConfigs>> m_configs = MakeFake<CConfigs>();
    CJMComPtr<ICFChatFrameQuickbarPictureBtn> m_picture;
};

TEST_F(PictureBtnTest, APictureWithinTheLimitsIsInserted) {
    // At 4 MiB this file is over the GIF limit but under the general one, so it also shows that a
    // JPEG is not held to the 3 MiB.
    const std::string jpeg = WriteFile(m_dir / "a.jpg", JpegHead(800, 600), 4 * kMiB);
    ClickWith(jpeg);
    const zk::sim::RichEditState state = Input();
    ASSERT_EQ(state.inserted.size(), 1u);
    const YKPicInfo& info = state.inserted[0];
    EXPECT_EQ(info.dwMask, 0x807u);
    EXPECT_EQ(info.dwPicKind, 0u);
    EXPECT_EQ(info.dwPathValue, 1u);
    EXPECT_EQ(info.strPath.str(), L"OSRoot:" + std::wstring(jpeg.begin(), jpeg.end()));
    EXPECT_EQ(Input().nFocus, 1);
    // The third report belongs to the insertion; refused pictures stop after the first two.
    EXPECT_EQ(Reports(), (std::vector<std::wstring>{L"0x8003416", L"0X80037DA", L"0x8003417"}));
    ASSERT_EQ(vovido::sim::FileDialogs().size(), 1u);
    EXPECT_EQ(vovido::sim::FileDialogs()[0].nMode, 1);
    // The dialog must belong to the window that the bar sits in.
    EXPECT_EQ(vovido::sim::FileDialogs()[0].hParent, WinHandle());
    EXPECT_TRUE(Tips().empty());
}

TEST_F(PictureBtnTest, RefusedPicturesExplainThemselves) {
    struct Case {
        std::string name;
        std::vector<unsigned char> head;
        std::size_t size;
        std::wstring tip;
    };
    // One file for each reason: a GIF between the two limits, a JPEG one byte over 6 MiB, and a
    // file whose format gives no dimensions, which is refused as having too many pixels.
    const Case cases[] = {
        {"big.gif", GifHead(10, 10), 4 * kMiB, L"gif over 3 MB"},
        {"huge.jpg", JpegHead(10, 10), 6291457, L"over 6 MB"},
        {"odd.bin", {'x', 'y', 'z'}, 100, L"too many pixels"},
    };
    for (const Case& c : cases) {
        Display();
        // The display keeps the tips of earlier rounds, so each refusal must add exactly one.
        const std::size_t before = Tips().size();
        ClickWith(WriteFile(m_dir / c.name, c.head, c.size));
        EXPECT_TRUE(Input().inserted.empty()) << c.name;
        ASSERT_EQ(Tips().size(), before + 1) << c.name;
        EXPECT_EQ(Tips().back(), c.tip);
        // A refusal leaves the focus alone and explains itself in the display instead.
        EXPECT_EQ(Input().nFocus, 0);
        EXPECT_EQ(Reports(), (std::vector<std::wstring>{L"0x8003416", L"0X80037DA"}));
    }
}

TEST_F(PictureBtnTest, ConfiguredLimitsAreReadOnEveryClick) {
    const std::string jpeg = WriteFile(m_dir / "a.jpg", JpegHead(800, 600), 2 * kMiB);
    // Set after the button was created, so the limits cannot have been read at creation.
    m_configs->data = Util::Data::NewData();
    m_configs->data->SetDWord("nMaxPicSize", static_cast<DWORD>(kMiB));
    ClickWith(jpeg);
    ASSERT_FALSE(Tips().empty());
    // 2 MiB against a limit of 1 MiB, and the tip names the configured limit, not the default.
    EXPECT_EQ(Tips().back(), L"over 1 MB");
    m_configs->data->SetDWord("nMaxPicSize", static_cast<DWORD>(8 * kMiB));
    // The size now fits, but 800 pixels are more than 640, so the reason changes to the pixels.
    m_configs->data->SetDWord("nMaxPicWidth", 640);
    ClickWith(jpeg);
    EXPECT_EQ(Tips().back(), L"too many pixels");
    // Exactly the picture's width: the limit is inclusive and the third click inserts it.
    m_configs->data->SetDWord("nMaxPicWidth", 800);
    ClickWith(jpeg);
    EXPECT_EQ(Input().inserted.size(), 1u);
}

TEST_F(PictureBtnTest, NoChoiceFocusesAndAMissingFileDoesNothing) {
    ClickWith("");
    EXPECT_EQ(Input().nFocus, 1);
    ClickWith((m_dir / "gone.jpg").string());
    // Still the one focus of the cancelled dialog: a path without a file ends without focus, tip
    // or picture.
    EXPECT_EQ(Input().nFocus, 1);
    EXPECT_TRUE(Input().inserted.empty());
    EXPECT_TRUE(Tips().empty());
}

TEST_F(PictureBtnTest, ALockedApplicationTakesNoPictureButFocuses) {
    const std::string jpeg = WriteFile(m_dir / "a.jpg", JpegHead(800, 600), 1024);
    // The lock is shared state, so it covers just the one click and is taken off before the
    // results are checked.
    hearth::sim::SetAppLocked(true);
    ClickWith(jpeg);
    hearth::sim::SetAppLocked(false);
    EXPECT_TRUE(Input().inserted.empty());
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(Input().nFocus, 1);
    ClickWith(jpeg);
    // The same file goes in once the lock is off, so the lock was what kept it out.
    EXPECT_EQ(Input().inserted.size(), 1u);
}

// --- the screen-capture button ---

class ScrCapBtnTest : public QuickbarBtnTest {
protected:
    // A null string reads as empty, so tooltips can be compared directly.
    std::wstring Tooltip(IZKElement* p) {
        CJMBSTR bs;
        p->GetTooltip(&bs);
        return bs.m_str != nullptr ? bs.m_str : L"";
    }
    void Message(IZKElement* pTarget, DWORD dwMsg) {
        tagZKMessage msg;
        msg.dwMsg = dwMsg;
        // The handled flag is passed as null, which the button's listener has to cope with.
        com::QueryTo<IZKMessageSupporter>(pTarget)->SendMessage(&msg, 0, 0, nullptr);
    }
    // Neither fake is registered here. Each test does so at the moment it needs, to see the button
    // before and after.
    CJMComPtr<com::CComObjectNoLock<CCapture>> m_capture = MakeFake<CCapture>();
    CJMComPtr<com::CComObjectNoLock<CHotKeys>> m_hotKeys = MakeFake<CHotKeys>();
};

TEST_F(ScrCapBtnTest, TooltipNamesTheHotKey) {
    CJMComPtr<ICFChatFrameQuickbarScrCapBtn> spPlain = Button<ICFChatFrameQuickbarScrCapBtn>(CLSID_CFChatFrameQuickbarScrCapBtn);
    // Without a hot-key service the tooltip is the plain label.
    EXPECT_EQ(Tooltip(spPlain), L"Capture");
    Core().RegisterService(com::IidOf<IYKHotKeyService>(), m_hotKeys->GetUnknown());
    Message(spPlain, 101);
    // The service answers with an empty text, and the blank between label and key remains.
    EXPECT_EQ(Tooltip(spPlain), L"Capture ");
    m_hotKeys->text = L"Ctrl+Alt+A";
    // Messages 101 and 102 both refresh the tooltip; it does not follow the service by itself.
    Message(spPlain, 102);
    EXPECT_EQ(Tooltip(spPlain), L"Capture Ctrl+Alt+A");
    EXPECT_EQ(m_hotKeys->asked.back(), L"Camera");
    // Other messages, and 101/102 named for another element, leave it alone.
    m_hotKeys->text = L"F1";
    Message(spPlain, 103);
    // The service already says F1, so the old text proves that 103 did not cause a refresh.
    EXPECT_EQ(Tooltip(spPlain), L"Capture Ctrl+Alt+A");
    // The listener is called directly from here on, because the test must choose which element the
    // message is named for.
    CCFChatFrameQuickbarScrCapBtn* pImpl = dynamic_cast<CCFChatFrameQuickbarScrCapBtn*>(spPlain.p());
    ASSERT_NE(pImpl, nullptr);
    tagZKMessage msg;
    msg.dwMsg = 101;
    BOOL bHandled = FALSE;
    // Named for the bar and not for the button, so the same 101 has no effect.
    pImpl->OnOwnMessage(m_bar, &msg, 0, 0, &bHandled);
    EXPECT_EQ(Tooltip(spPlain), L"Capture Ctrl+Alt+A");
    pImpl->OnOwnMessage(Find(m_bar, L"CFChatFrameQuickbarScrCapBtn"), &msg, 0, 0, &bHandled);
    EXPECT_EQ(Tooltip(spPlain), L"Capture F1");
    // The refresh does not consume the message, so other listeners still get it.
    EXPECT_FALSE(bHandled);
}

TEST_F(ScrCapBtnTest, ClickStartsTheCaptureAndFocusesTheEdit) {
    CJMComPtr<ICFChatFrameQuickbarScrCapBtn> sp = Button<ICFChatFrameQuickbarScrCapBtn>(CLSID_CFChatFrameQuickbarScrCapBtn);
    // Cleared so that finding the window active afterwards proves that the click brought it
    // forward.
    SetActiveWindow(nullptr);
    Fire(sp, ZKEvent_Click, nullptr);  // no capture service: the edit still comes forward
    EXPECT_EQ(Input().nPrepareCapture, 1);
    EXPECT_EQ(Input().nFocus, 1);
    EXPECT_EQ(GetActiveWindow(), WinHandle());
    EXPECT_EQ(m_reports->reports, std::vector<std::wstring>{L"0X80037D9"});

    Core().RegisterService(com::IidOf<IYKScreenCaptureService>(), m_capture->GetUnknown());
    Fire(sp, ZKEvent_Click, nullptr);
    // The second click, now with the service, starts the capture with the values 0 and 1.
    EXPECT_EQ(m_capture->calls, std::vector<std::string>{"0 1"});
    EXPECT_EQ(Input().nFocus, 2);

    SetActiveWindow(nullptr);
    // From here the service refuses. The call is still made, but the edit is not prepared or
    // focused again and the window is not activated, so the counts stay at 2 and the active window
    // stays null.
    m_capture->hr = E_FAIL;
    Fire(sp, ZKEvent_Click, nullptr);
    EXPECT_EQ(m_capture->calls.size(), 2u);
    EXPECT_EQ(Input().nFocus, 2);
    EXPECT_EQ(Input().nPrepareCapture, 2);
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

}  // namespace
}  // namespace folio::test
