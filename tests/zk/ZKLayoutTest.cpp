// The element trees of the GUI framework stand-in: layout files, child order, clicks,
// destruction, and the chat windows built from their layouts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "tiller/ChatSession.h"
#include "tiller/sim.h"
#include "win/DisplaySim.h"
#include "zk/DPIScale.h"
#include "zk/ZKDpi.h"
#include "zk/ZKElement.h"
#include "zk/ZKXtml.h"
#include "zk/sim.h"

namespace {

std::string SourceDir() {
    const char* dir = std::getenv("FOLIO_SOURCE_DIR");
    return dir != nullptr ? dir : FOLIO_TEST_SOURCE_DIR;
}

const std::wstring kAlias = L"Testxtml:";

class ZKLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        zk::sim::SetXtmlAlias(kAlias, SourceDir() + "/res/xtml");
        zk::sim::ResetElements();
    }
    void TearDown() override {
        tiller::sim::Reset();
        zk::sim::ResetElements();
        zk::sim::SetXtmlAlias(kAlias, "");
    }

    static CJMComPtr<IZKElement> Create(const std::wstring& layout, IZKElement* pParent = nullptr) {
        CJMComPtr<IZKElement> element;
        if (FAILED(Util::ZK::RawCreateZKElementByXtml(layout.c_str(), &element, pParent, nullptr, 0))) return nullptr;
        return element;
    }
};

template <class I>
bool Answers(IUnknown* p) {
    return static_cast<bool>(com::QueryTo<I>(p));
}

// Every root of every layout file of ours builds, under its alias.
TEST_F(ZKLayoutTest, EveryLayoutFileBuildsEveryRoot) {
    struct Folder {
        std::string dir;
        std::wstring prefix;
    };
    zk::sim::SetXtmlAlias(L"Tillertest:", SourceDir() + "/platform/tiller/layouts");
    const Folder folders[] = {{SourceDir() + "/res/xtml/Conference", kAlias + L"Conference\\"},
                              {SourceDir() + "/platform/tiller/layouts", L"Tillertest:"}};
    int roots = 0;
    for (const Folder& folder : folders) {
        for (const auto& entry : std::filesystem::directory_iterator(folder.dir)) {
            if (entry.path().extension() != ".xml") continue;
            SCOPED_TRACE(entry.path().string());
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file(entry.path().c_str()));
            for (const pugi::xml_node& root : doc.document_element().children()) {
                if (root.type() != pugi::node_element) continue;
                const std::wstring ref = folder.prefix + hearth::Utf8ToWide(entry.path().filename().string()) + L"|" +
                                         hearth::Utf8ToWide(root.attribute("name").value());
                SCOPED_TRACE(hearth::WideToUtf8(ref));
                CJMComPtr<IZKElement> element = Create(ref);
                if (root.attribute("classid")) {
                    // A root naming a class is that class's control: without a core there is none.
                    EXPECT_FALSE(element);
                    continue;
                }
                ASSERT_TRUE(element);
                EXPECT_EQ(zk::sim::StateOf(element).name, hearth::Utf8ToWide(root.attribute("name").value()));
                element->Destroy();
                ++roots;
            }
        }
    }
    EXPECT_GE(roots, 7);
    // Without a core only the nodes naming a class id are left out.
    for (const std::wstring& failure : zk::sim::CreationFailures())
        EXPECT_NE(failure.find(L", left out"), std::wstring::npos) << hearth::WideToUtf8(failure.c_str());
    zk::sim::SetXtmlAlias(L"Tillertest:", "");
}

// What the logics and entries look up in the plug-in's layouts, with the interface asked.
TEST_F(ZKLayoutTest, ConferenceLayoutsHoldTheNamesLookedUp) {
    struct Lookup {
        const wchar_t* layout;
        const wchar_t* name;
        GUID iid;
    };
    const Lookup lookups[] = {
        {L"Conference\\ConfShareScreen.xml|FullScreenWnd", L"FullScreenWnd", com::IidOf<IZKWin>()},
        {L"Conference\\ConfShareScreen.xml|FullScreenWnd", L"FullScreenWnd_WatchPanel", com::IidOf<IZKFrame>()},
        {L"Conference\\ConfShareScreen.xml|FullScreenWnd", L"ExitFullScreenBtn", com::IidOf<IZKButton>()},
        {L"Conference\\CFSidebar.xml|SidebarCtrl", L"SidebarCtrl", com::IidOf<IZKControl>()},
        {L"Conference\\CFSidebar.xml|SidebarCtrl", L"imageLogo", com::IidOf<ImageElement>()},
        {L"Conference\\CFSidebar.xml|SidebarCtrl", L"staticBrief", com::IidOf<StaticElement>()},
        {L"Conference\\CFSidebar.xml|SidebarCtrl", L"NetStateCombo", com::IidOf<NetStateCombo>()},
        {L"Conference\\CFSidebar.xml|SidebarCtrl", L"btnJoinIn1", com::IidOf<IZKButton>()},
        {L"Conference\\CFSidebar.xml|SidebarCtrl", L"btnJoinIn2", com::IidOf<IZKButton>()},
        {L"Conference\\CFSidebar.xml|SidebarCtrl", L"btnEndAV", com::IidOf<IZKButton>()},
        {L"Conference\\CFSidebar.xml|SidebarCtrl", L"btnEndAV2", com::IidOf<IZKButton>()},
        {L"Conference\\CFSidebar.xml|SidebarCtrl", L"btnGoback", com::IidOf<IZKButton>()},
        {L"Conference\\CFSidebar.xml|SidebarCtrl", L"AVToolbarFrame", com::IidOf<IZKFrame>()},
        {L"Conference\\CFSidebar.xml|SidebarCtrl", L"CFSidebarMemberListContainer", com::IidOf<IZKFrame>()},
        {L"Conference\\CFSidebar.xml|SidebarCtrl", L"AutoTip", com::IidOf<IZKFrame>()},
        {L"Conference\\CFSidebar.xml|SidebarCtrl", L"AutoTipText", com::IidOf<StaticElement>()},
        {L"Conference\\CFSidebar.xml|SidebarCtrl", L"AutoTipClose", com::IidOf<IZKButton>()},
        {L"Conference\\CFActiveSpeakerWnd.xml|CFActiveSpeakerWnd", L"CFActiveSpeakerWnd", com::IidOf<TopWindow>()},
        {L"Conference\\CFActiveSpeakerWnd.xml|CFActiveSpeakerWnd", L"ActiveSpeakerText", com::IidOf<StaticElement>()},
        {L"Conference\\CFActiveSpeakerWnd.xml|CFActiveSpeakerWnd", L"CloseBtn", com::IidOf<IZKButton>()},
    };
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(hearth::WideToUtf8(std::wstring(l.layout) + L" " + l.name));
        CJMComPtr<IZKElement> root = Create(kAlias + l.layout);
        ASSERT_TRUE(root);
        CJMComPtr<IZKElement> found = zk::sim::FindElement(root, l.name);
        ASSERT_TRUE(found);
        CJMComPtr<IUnknown> asked;
        EXPECT_EQ(found->QueryInterface(l.iid, asked.ppv()), S_OK);
        root->Destroy();
    }
}

// The chat windows: one layout per chat type, with what the entries and logics look up.
TEST_F(ZKLayoutTest, ChatWindowsHoldTheNamesLookedUp) {
    struct Lookup {
        int chatType;
        const wchar_t* name;
        GUID iid;
    };
    std::vector<Lookup> lookups;
    for (int chatType : {0, 1, 2, 3}) {
        for (const wchar_t* frame : {L"ChatFrame", L"ChatViewFrame", L"ChatFrameDockPanel", L"ChatAreaFrame",
                                     L"ChatAreaDockPanel", L"QuickbarFrame", L"ClientAreaDockPanel", L"ClientAreaFrame"})
            lookups.push_back({chatType, frame, com::IidOf<IZKFrame>()});
        lookups.push_back({chatType, L"ChatWindow", com::IidOf<IZKWin>()});
        lookups.push_back({chatType, L"YKSidebarTabCtrl", com::IidOf<TabCtrlElement>()});
        lookups.push_back({chatType, L"YKSidebar", com::IidOf<IYKSidebarCtrl>()});
    }
    for (const wchar_t* name : {L"9B9076AA-65B5-4254-A329-34A818C48904", L"{D86526C7-104E-4D43-8CA7-D8E0860B2698}",
                                L"{BB45D802-7E1B-4ABD-821E-6D9BB3DDF923}", L"6ADF6D03-C603-4889-A402-30DAED07A558",
                                L"{6CEE7336-D8D3-4574-8C27-BCA70C105BAB}", L"7121341E-02A3-43B0-AB72-49D43913C64E",
                                L"QuickbarExtFrame", L"SettingBtn"})
        lookups.push_back({0, name, com::IidOf<IZKElement>()});
    for (const wchar_t* name : {L"{BB45D802-7E1B-4ABD-821E-6D9BB3DDF923}", L"7651F741-1FEC-4638-B0E8-32ACE1EC0D91",
                                L"2C8434BA-7F79-4104-9900-9FBA1A042434", L"9AD21608-66C7-45AA-941A-FF3F153ED0D8",
                                L"7121341E-02A3-43B0-AB72-49D43913C64E", L"QuickbarExtFrame", L"SettingBtn",
                                L"DiscussPluginDock"})
        lookups.push_back({3, name, com::IidOf<IZKElement>()});
    for (const wchar_t* name : {L"9B9076AA-65B5-4254-A329-34A818C48904", L"{3865E7A0-AD1E-444C-8446-8810A2F49ACB}",
                                L"{8CEF8E70-8939-4ec3-A027-475F3CE4462B}", L"7121341E-02A3-43B0-AB72-49D43913C64E",
                                L"QuickbarExtFrame", L"GroupInfoTabBtn", L"GroupNoticeCenter", L"GroupAppContainerFrame",
                                L"GroupMemOnlineCount", L"GroupSearch", L"GroupMemListPanel"})
        lookups.push_back({1, name, com::IidOf<IZKElement>()});
    lookups.push_back({0, L"SettingBtn", com::IidOf<IZKButton>()});
    lookups.push_back({3, L"SettingBtn", com::IidOf<IZKButton>()});

    for (const Lookup& l : lookups) {
        SCOPED_TRACE(hearth::WideToUtf8(std::to_wstring(l.chatType) + L" " + l.name));
        ASSERT_TRUE(tiller::sim::SetChatOpen(100, l.chatType, true));
        CJMComPtr<IZKElement> found = zk::sim::FindElement(tiller::sim::ChatWindow(100, l.chatType), l.name);
        ASSERT_TRUE(found);
        CJMComPtr<IUnknown> asked;
        EXPECT_EQ(found->QueryInterface(l.iid, asked.ppv()), S_OK);
    }
    // The view frame's first child is its inner frame, which holds the setting button.
    CJMComPtr<IZKElement> inner = zk::sim::ChildrenOf(tiller::sim::ChatViewFrame(100, 0)).at(0);
    EXPECT_TRUE(zk::sim::FindElement(inner, L"SettingBtn"));
    EXPECT_TRUE(zk::sim::FindInOpenWindows(L"GroupMemListPanel"));
    // The group's panels are not in the buddy's window.
    EXPECT_FALSE(zk::sim::FindElement(tiller::sim::ChatWindow(100, 0), L"GroupInfoTabBtn"));
}

TEST_F(ZKLayoutTest, FailedCreationsNameTheirCauseAndBuildNothing) {
    const std::string dir = ::testing::TempDir() + "zklayout";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/Bad.xml") << "<layout><frame name=\"Root\"><gadget name=\"x\"/></frame>"
                                       "<frame name=\"Attr\" colour=\"red\"/><frame name=\"Fine\"/></layout>";
    std::ofstream(dir + "/Broken.xml") << "<layout><frame name=\"Root\">";
    zk::sim::SetXtmlAlias(L"Bad:", dir);
    struct Case {
        const wchar_t* layout;
        HRESULT hr;
        const wchar_t* named;
    } cases[] = {
        {L"Bad:Missing.xml|Root", E_FAIL, L"cannot read"},
        {L"Bad:Bad.xml|Nowhere", E_FAIL, L"no root \"Nowhere\""},
        {L"Bad:Bad.xml|Root", E_FAIL, L"unknown tag <gadget>"},
        {L"Bad:Bad.xml|Attr", E_FAIL, L"bad attribute colour"},
        {L"Bad:Broken.xml|Root", E_FAIL, L"cannot read"},
        {L"Unknown:Bad.xml|Fine", E_FAIL, L"no folder for the alias"},
        {L"Bad:Bad.xml", E_INVALIDARG, L"no \"|\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hearth::WideToUtf8(c.layout));
        zk::sim::ClearCreationFailures();
        CJMComPtr<IZKFrame> parent = zk::sim::NewFrame(L"parent");
        CJMComPtr<IZKElement> element;
        EXPECT_EQ(Util::ZK::RawCreateZKElementByXtml(c.layout, &element, parent, nullptr, 0), c.hr);
        EXPECT_FALSE(element);
        EXPECT_TRUE(zk::sim::ChildrenOf(parent).empty());
        const std::vector<std::wstring> failures = zk::sim::CreationFailures();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find(c.layout), std::wstring::npos) << hearth::WideToUtf8(failures[0]);
        EXPECT_NE(failures[0].find(c.named), std::wstring::npos) << hearth::WideToUtf8(failures[0]);
    }
    CJMComPtr<IZKElement> fine;
    EXPECT_EQ(Util::ZK::RawCreateZKElementByXtml(L"Bad:Bad.xml|Fine", &fine, nullptr, nullptr, 0), S_OK);
    EXPECT_TRUE(fine);
    zk::sim::SetXtmlAlias(L"Bad:", "");
}

TEST_F(ZKLayoutTest, BuildsIntoAnExistingElementKeepingItsTypeAndName) {
    CJMComPtr<IZKElement> host = zk::sim::NewTypedElement(L"control", L"Host");
    CJMComPtr<IZKElement> existing = zk::sim::NewElement(L"existing", host);
    IZKElement* pTarget = host.p();
    ASSERT_EQ(Util::ZK::RawCreateZKElementByXtml((kAlias + L"Conference\\CFSidebar.xml|SidebarCtrl").c_str(), &pTarget,
                                                 nullptr, nullptr, 0),
              S_OK);
    EXPECT_EQ(pTarget, host.p());
    EXPECT_EQ(zk::sim::StateOf(host).name, L"Host");
    EXPECT_EQ(zk::sim::StateOf(host).type, L"control");
    const std::vector<CJMComPtr<IZKElement>> children = zk::sim::ChildrenOf(host);
    ASSERT_GT(children.size(), 1u);
    EXPECT_EQ(children[0].p(), existing.p()) << "the layout's children come after the element's own";
    EXPECT_EQ(zk::sim::StateOf(zk::sim::FindElement(host, L"btnGoback")).ownerName, L"Host");
    EXPECT_EQ(zk::sim::StateOf(existing).ownerName, L"") << "an element made alone has no owner";
}

// Adding at 0 appends; p >= 1 makes the child the p-th (past the end: the last).
TEST_F(ZKLayoutTest, ChildOrderAfterAddsAtZeroAndAtPositions) {
    struct Case {
        const char* name;
        std::vector<std::pair<wchar_t, INT>> adds;
        std::wstring order;
    } cases[] = {
        {"appends", {{L'a', 0}, {L'b', 0}, {L'c', 0}}, L"abc"},
        {"first", {{L'a', 0}, {L'b', 0}, {L'c', 1}}, L"cab"},
        {"second", {{L'a', 0}, {L'b', 0}, {L'c', 2}}, L"acb"},
        {"at the end", {{L'a', 0}, {L'b', 0}, {L'c', 3}}, L"abc"},
        {"past the end", {{L'a', 0}, {L'b', 9}}, L"ab"},
        {"into an empty parent", {{L'a', 1}}, L"a"},
        {"mixed", {{L'a', 1}, {L'b', 1}, {L'c', 0}, {L'd', 2}}, L"bdac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJMComPtr<IZKFrame> parent = zk::sim::NewFrame(L"p");
        for (const auto& [name, pos] : c.adds) {
            CJMComPtr<IZKElement> child = zk::sim::NewElement(std::wstring(1, name).c_str());
            ASSERT_EQ(parent->AddChild(child, pos), S_OK);
        }
        std::wstring order;
        DWORD count = 0;
        parent->GetChildCount(&count);
        for (DWORD i = 0; i < count; ++i) {
            CJMComPtr<IZKElement> child;
            ASSERT_EQ(parent->GetChild(i, &child), S_OK);
            order += zk::sim::StateOf(child).name;
        }
        EXPECT_EQ(order, c.order);
        CJMComPtr<IZKElement> past;
        EXPECT_EQ(parent->GetChild(count, &past), E_INVALIDARG);
    }
    // Bringing a child to the front: the others are removed and added again after it.
    CJMComPtr<IZKFrame> parent = zk::sim::NewFrame(L"p");
    CJMComPtr<IZKElement> a = zk::sim::NewElement(L"a", parent), b = zk::sim::NewElement(L"b", parent);
    CJMComPtr<IZKElement> c = zk::sim::NewElement(L"c");
    parent->RemoveChild(a);
    parent->RemoveChild(b);
    parent->AddChild(c, 0);
    parent->AddChild(a, 0);
    parent->AddChild(b, 0);
    EXPECT_EQ(zk::sim::StateOf(zk::sim::ChildrenOf(parent)[0]).name, L"c");
    // Refused adds change nothing.
    EXPECT_EQ(parent->AddChild(a, 0), E_INVALIDARG) << "already has a parent";
    EXPECT_EQ(c->AddChild(parent, 0), E_INVALIDARG) << "its own ancestor";
    EXPECT_EQ(zk::sim::ChildrenOf(parent).size(), 3u);
}

class CRecordingListener : public com::CComObjectRootEx, public IZKEventListener, public IZKElementDestroyListener {
public:
    FOLIO_COM_MAP(CRecordingListener, IZKEventListener, IZKElementDestroyListener)
    std::vector<std::wstring>* pJournal = nullptr;
    HRESULT STDMETHODCALLTYPE OnZKEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam) override {
        INT nFace = -1;
        BOOL bPushed = -1;
        if (pParam != nullptr) pParam->GetInt("nFace", &nFace);
        if (pParam != nullptr) pParam->GetBool("bPushed", &bPushed);
        pJournal->push_back(zk::sim::StateOf(pElement).name + L":" + std::to_wstring(dwEventId) +
                            (nFace >= 0 ? L" nFace=" + std::to_wstring(nFace) : L"") +
                            (bPushed >= 0 ? L" bPushed=" + std::to_wstring(bPushed) : L""));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnZKNameEvent(LPCWSTR, IZKElement*, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnZKElementDestroy(IZKElement* pElement) override {
        pJournal->push_back(zk::sim::StateOf(pElement).name + L":destroyed");
        return S_OK;
    }
};

CJMComPtr<com::CComObjectNoLock<CRecordingListener>> NewListener(std::vector<std::wstring>& journal) {
    CJMComPtr<com::CComObjectNoLock<CRecordingListener>> listener;
    com::MakeObject(listener);
    listener->pJournal = &journal;
    return listener;
}

void Listen(IZKElement* pElement, IZKEventListener* pListener, std::initializer_list<DWORD> events) {
    CJMComPtr<IZKEventSupporter> supporter = com::QueryTo<IZKEventSupporter>(pElement);
    for (DWORD id : events) supporter->AddEventListener(id, pListener);
}

TEST_F(ZKLayoutTest, ClicksReachOnlyVisibleEnabledElements) {
    std::vector<std::wstring> journal;
    auto listener = NewListener(journal);
    CJMComPtr<IZKFrame> frame = zk::sim::NewFrame(L"frame");
    CJMComPtr<IZKElement> button = zk::sim::NewTypedElement(L"button", L"btn", frame);
    CJMComPtr<IZKElement> check = zk::sim::NewTypedElement(L"checkbutton", L"chk", frame);
    Listen(button, listener, {ZKEvent_Click});
    Listen(check, listener, {ZKEvent_Click, ZKEvent_CheckChanged});

    EXPECT_TRUE(zk::sim::Click(check));
    EXPECT_TRUE(zk::sim::Click(check));
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"chk:4099", L"chk:290 nFace=1", L"chk:4099", L"chk:290 nFace=0"}));
    journal.clear();

    const struct {
        const char* name;
        std::function<void()> set;
        std::function<void()> undo;
    } refusals[] = {
        {"hidden", [&] { button->SetHidden(TRUE); }, [&] { button->SetHidden(FALSE); }},
        {"hidden parent", [&] { frame->SetHidden(TRUE); }, [&] { frame->SetHidden(FALSE); }},
        {"disabled", [&] { button->SetEnabled(FALSE); }, [&] { button->SetEnabled(TRUE); }},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        r.set();
        EXPECT_FALSE(zk::sim::Click(button));
        r.undo();
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_TRUE(zk::sim::Click(button));
    EXPECT_EQ(journal, std::vector<std::wstring>{L"btn:4099"});
    button->Destroy();
    EXPECT_FALSE(zk::sim::Click(button)) << "destroyed";
}

// A push button stays down from one click to the next; what set its face in between decides
// whether the next click presses or releases it.
TEST_F(ZKLayoutTest, APushButtonGoesDownAndUpWithItsClicks) {
    std::vector<std::wstring> journal;
    auto listener = NewListener(journal);
    CJMComPtr<IZKFrame> frame = zk::sim::NewFrame(L"frame");
    CJMComPtr<IZKElement> push = zk::sim::NewTypedElement(L"control", L"push", frame);
    CJMComPtr<IZKElement> plain = zk::sim::NewTypedElement(L"control", L"plain", frame);
    push->SetStyle(0x3 | ZKStyle_PushButton);
    plain->SetStyle(0x3);
    Listen(push, listener, {ZKEvent_Click, ZKEvent_PushChanged});
    Listen(plain, listener, {ZKEvent_Click, ZKEvent_PushChanged});
    auto face = [](IZKElement* e) { return zk::sim::StateOf(e).face; };

    EXPECT_TRUE(zk::sim::Click(push));
    EXPECT_EQ(face(push), ZKFace_Down);
    EXPECT_TRUE(zk::sim::Click(push));
    EXPECT_EQ(face(push), 0);
    push->SetFace(ZKFace_Down);  // held down by its owner
    EXPECT_TRUE(zk::sim::Click(push));
    push->SetFace(1);  // drawn hovered: the next click presses it
    EXPECT_TRUE(zk::sim::Click(push));
    EXPECT_TRUE(zk::sim::Click(plain));
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"push:4099", L"push:289 bPushed=1", L"push:4099",
                                                  L"push:289 bPushed=0", L"push:4099", L"push:289 bPushed=0",
                                                  L"push:4099", L"push:289 bPushed=1", L"plain:4099"}));
    EXPECT_EQ(face(plain), 0);
}

TEST_F(ZKLayoutTest, DestroyTellsEachElementAndListenerOnce) {
    std::vector<std::wstring> journal;
    auto listener = NewListener(journal);
    CJMComPtr<IZKElement> root = Create(kAlias + L"Conference\\ConfShareScreen.xml|FullScreenWnd");
    ASSERT_TRUE(root);
    EXPECT_EQ(zk::sim::OpenWindows().size(), 1u);
    CJMComPtr<IZKElement> panel = zk::sim::FindElement(root, L"FullScreenWnd_WatchPanel");
    CJMComPtr<IZKElement> exit = zk::sim::FindElement(root, L"ExitFullScreenBtn");
    for (IZKElement* e : {root.p(), panel.p(), exit.p()}) {
        Listen(e, listener, {ZKEvent_Destroy});
        e->AddDestroyListener(listener);
        e->AddDestroyListener(listener);  // once is enough
    }
    EXPECT_EQ(root->Destroy(), S_OK);
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"FullScreenWnd:4098", L"FullScreenWnd:destroyed",
                                                  L"FullScreenWnd_WatchPanel:4098", L"FullScreenWnd_WatchPanel:destroyed",
                                                  L"ExitFullScreenBtn:4098", L"ExitFullScreenBtn:destroyed"}));
    EXPECT_EQ(root->Destroy(), S_FALSE);
    EXPECT_EQ(journal.size(), 6u);
    EXPECT_TRUE(zk::sim::OpenWindows().empty());
    EXPECT_EQ(zk::sim::ListenersOf(exit).events, 0u);
    EXPECT_FALSE(zk::sim::ParentOf(exit));
}

TEST_F(ZKLayoutTest, MessagesStopAtTheListenerThatHandlesThem) {
    struct CMsgListener : com::CComObjectRootEx, IZKMessageListener {
        FOLIO_COM_MAP(CMsgListener, IZKMessageListener)
        bool handles = false;
        std::vector<DWORD> keys;
        HRESULT STDMETHODCALLTYPE OnMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) override {
            keys.push_back(pMsg->dwKeyCode);
            if (handles) *pbHandled = TRUE;
            return S_OK;
        }
    };
    CJMComPtr<com::CComObjectNoLock<CMsgListener>> first, second;
    com::MakeObject(first);
    com::MakeObject(second);
    CJMComPtr<IZKWin> win = zk::sim::NewWin(L"w");
    CJMComPtr<IZKMessageSupporter> supporter = com::QueryTo<IZKMessageSupporter>(win.p());
    supporter->AddMessageListener(first);
    supporter->AddMessageListener(second);
    bool handled = true;
    EXPECT_TRUE(zk::sim::SendMessage(win, 0x100, 27, &handled));
    EXPECT_FALSE(handled);
    first->handles = true;
    EXPECT_TRUE(zk::sim::SendMessage(win, 0x100, 13, &handled));
    EXPECT_TRUE(handled);
    EXPECT_EQ(first->keys, (std::vector<DWORD>{27, 13}));
    EXPECT_EQ(second->keys, (std::vector<DWORD>{27}));
    win->Close();
}

TEST_F(ZKLayoutTest, TypesAnswerTheirInterfacesOnly) {
    struct Case {
        const wchar_t* tag;
        bool frame, control, button, window;
    } cases[] = {
        {L"frame", true, false, false, false},     {L"control", true, true, false, false},
        {L"button", true, true, true, false},      {L"checkbutton", true, true, true, false},
        {L"window", true, true, false, true},      {L"popupwindow", true, true, false, true},
        {L"image", false, false, false, false},    {L"static", false, false, false, false},
        {L"tabcontrol", true, true, false, false}, {L"combo", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hearth::WideToUtf8(c.tag));
        CJMComPtr<IZKElement> e = zk::sim::NewTypedElement(c.tag, L"x");
        ASSERT_TRUE(e);
        EXPECT_TRUE(Answers<IZKEventSupporter>(e));
        EXPECT_TRUE(Answers<IZKMessageSupporter>(e));
        EXPECT_EQ(Answers<IZKFrame>(e), c.frame);
        EXPECT_EQ(Answers<IZKControl>(e), c.control);
        EXPECT_EQ(Answers<IZKButton>(e), c.button);
        EXPECT_EQ(Answers<IZKWin>(e), c.window);
        // Every interface leads back to one element.
        CJMComPtr<IZKEventSupporter> supporter = com::QueryTo<IZKEventSupporter>(e.p());
        EXPECT_EQ(com::QueryTo<IZKElement>(supporter.p()).p(), e.p());
        e->Destroy();
    }
    EXPECT_FALSE(zk::sim::NewTypedElement(L"gadget", L"x"));
}

// A top window moves by logical pixels, scaled while the framework's DPI scaling runs; the
// suspending scopes nest.
TEST_F(ZKLayoutTest, TopWindowsMoveScaledUnlessTheScalingIsSuspended) {
    CJMComPtr<IZKElement> spElement = zk::sim::NewTypedElement(L"window", L"Top");
    CJMComPtr<TopWindow> spWin = com::QueryTo<TopWindow>(spElement.p());
    ASSERT_TRUE(spWin);
    spWin->SetSize(100, 40);
    zk::sim::SetDpiScale(2.0);
    spWin->MoveTo(10, 20);
    EXPECT_EQ(win::sim::RectText(zk::sim::WindowStateOf(spElement).rect), "(20, 40, 120, 80)");
    EXPECT_FALSE(zk::sim::WindowStateOf(spElement).movedUnscaled);
    {
        CDPIScaleIgnoreHelper outer;
        {
            CDPIScaleIgnoreHelper inner;
        }
        spWin->MoveTo(10, 20);
    }
    EXPECT_EQ(win::sim::RectText(zk::sim::WindowStateOf(spElement).rect), "(10, 20, 110, 60)");
    EXPECT_TRUE(zk::sim::WindowStateOf(spElement).movedUnscaled);
    spWin->MoveTo(1, 1);
    EXPECT_FALSE(zk::sim::WindowStateOf(spElement).movedUnscaled);

    // A reset scope inside nested suspensions scales again and gives both back.
    {
        CDPIScaleIgnoreHelper outer;
        CDPIScaleIgnoreHelper inner;
        {
            CDPIScaleIgnoreResetHelper reset;
            EXPECT_FALSE(Util::ZK::DPI::IsScaleIgnore());
            spWin->MoveTo(10, 20);
            EXPECT_FALSE(zk::sim::WindowStateOf(spElement).movedUnscaled);
        }
        EXPECT_TRUE(Util::ZK::DPI::IsScaleIgnore());
        Util::ZK::ResumeDPIScale();
        EXPECT_TRUE(Util::ZK::DPI::IsScaleIgnore()) << "both depths came back";
        Util::ZK::SuspendDPIScale();
    }
    EXPECT_FALSE(Util::ZK::DPI::IsScaleIgnore());

    // Shows: 8 and 4 do not activate, others do; 0 hides.
    spWin->ShowWindow(8);
    EXPECT_TRUE(zk::sim::StateOf(spElement).visible);
    EXPECT_FALSE(zk::sim::WindowStateOf(spElement).activated);
    spWin->ShowWindow(0);
    EXPECT_FALSE(zk::sim::StateOf(spElement).visible);
    spWin->ShowWindow(5);
    EXPECT_TRUE(zk::sim::WindowStateOf(spElement).activated);
    spWin->DestroyWindow(0);
    EXPECT_TRUE(zk::sim::StateOf(spElement).destroyed);
    EXPECT_EQ(spWin->MoveTo(0, 0), E_FAIL);
    // A frame is no top window.
    EXPECT_FALSE(com::QueryTo<TopWindow>(zk::sim::NewFrame(L"Frame").p()));
}

}  // namespace
