/*
 * Connects the profile header, the guide window and the member list to the host's scenarios.
 * OfferProfileGuideServices registers the object factories, services and two observers with the
 * core; AddProfileGuideSteps adds the steps, whose parsers check the fields and leave the work in
 * step.run for later. The guide window and the profile headers belong to one CGuideWinOwner,
 * created on first need and registered as a core service, so steps and observers reach it through
 * the core. StopProfileGuide must run while the core still lives, because the observers hold a
 * plain pointer to it.
 */
#include "ProfileGuideSteps.h"

#include "Broadcast.h"
#include "HostCore.h"
#include "IConfGuideWin.h"
#include "IJMCFProfileCtrl.h"
#include "Timeline.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/DiscussProfileSim.h"
#include "keelson/DiscussSim.h"
#include "keelson/GroupEventExt.h"
#include "keelson/MsgRouteSim.h"
#include "keelson/GroupMemberListSim.h"
#include "keelson/HostMgrsSim.h"
#include "tiller/sim.h"
#include "zk/HeadCtrlSim.h"
#include "zk/InlineEditSim.h"
#include "zk/MemberListRowsSim.h"
#include "zk/MenuExtFiller.h"
#include "zk/MenuExtFillerSim.h"
#include "zk/sim.h"

// The service id under which the host holds the guide window it opened.
struct IGuideWinHolder : IUnknown {};
// The interface has no methods of its own; it gives the owner an id under which the core can hold
// it and hand it back.
FOLIO_DECLARE_IID(IGuideWinHolder, "{5A0E7C31-2D94-4B6F-8E13-C7F20B9D4A68}");

namespace host {

namespace {

// Upper bound for fields that are later cast to DWORD, so that the cast loses no bits.
constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
// The one chat type that gets a profile header; CreateProfileHeader ignores the others.
constexpr int kDiscussChat = 3;
// The group event of a change of the group's members.
constexpr INT kGroupEvtMembersChanged = 29;

std::string Utf8(const std::wstring& text) { return hearth::WideToUtf8(text); }

// The guide window the host opened, with its join request on the timeline.
class CGuideJoinListener : public com::CComObjectRootEx, public IZKEventListener {
public:
    FOLIO_COM_MAP(CGuideJoinListener, IZKEventListener)
    HRESULT STDMETHODCALLTYPE OnZKEvent(DWORD dwEventId, IZKElement*, IJMData* pParam) override {
        // Other events pass with S_OK. The core pointer is null until CGuideWinOwner::Open sets
        // it, so a listener that was never attached reports nothing.
        if (dwEventId != kGuideWinEvt_Join || m_pCore == nullptr) return S_OK;
        // Starts as an empty string, which is what the timeline shows if the event carries no
        // code.
        CJMStringW strCode(L"");
        Util::Data::GetJMDataStr(pParam, kGuideWinKey_VerifyCode, strCode);
        // With the code "abcd" the line reads: join event 1 {"bsVerifyCode" "abcd"}.
        m_pCore->Tell("guide window", "join event 1 {\"bsVerifyCode\" \"" + Utf8(strCode.GetString()) + "\"}");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnZKNameEvent(LPCWSTR, IZKElement*, IJMData*) override { return S_OK; }
    // Borrowed, not counted: the listener must be detached before the core goes, which
    // CGuideWinOwner::Close does.
    CHostCore* m_pCore = nullptr;
};

// Holds the open guide window for the run, as a service of the core: it goes when the core
// releases its services, before the plug-in unloads.

class CGuideWinOwner : public com::CComObjectRootEx, public IGuideWinHolder {
public:
    FOLIO_COM_MAP(CGuideWinOwner, IGuideWinHolder)
    ~CGuideWinOwner() {
        // Covers a run that ends without StopProfileGuide. After it, the window and the header
        // list are already empty and nothing is destroyed twice from here.
        Close();
        DestroyHeaders();
    }
    // The profile headers of the discussion chats, destroyed when the host stops.
    void KeepHeader(CJMComPtr<IJMCFProfileCtrl> spHeader) { m_headers.push_back(std::move(spHeader)); }
    void DestroyHeaders() {
        // The list is emptied before the first Destroy, so a call that comes back here meanwhile,
        // or a later second call, finds no header to destroy again.
        std::vector<CJMComPtr<IJMCFProfileCtrl>> headers;
        headers.swap(m_headers);
        // The references held here keep a header object alive even when its chat window closed
        // earlier. Headers gather in the list until the host stops, one for each discussion chat
        // that got one.
        for (const CJMComPtr<IJMCFProfileCtrl>& spHeader : headers) spHeader->Destroy();
    }
    // Takes over a window that is already built. The core must outlive the window's connection to
    // the listener, since only its address is stored.
    void Open(CHostCore& core, CJMComPtr<IConfGuideWin> spWin) {
        // One window is held at a time: an earlier one is detached and destroyed before its
        // pointer is overwritten, or nobody would call Destroy on it.
        Close();
        m_spWin = std::move(spWin);
        // Each window gets a fresh listener, because Close drops the old one.
        com::MakeObject(m_spListener);
        CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_spWin.p());
        if (m_spListener && spEvents) {
            // Set before the listener is attached, so that the first join event already finds the
            // core.
            m_spListener->m_pCore = &core;
            spEvents->AddEventListener(kGuideWinEvt_Join, m_spListener);
        }
    }
    // Also runs with no window held, as on the first Open.
    void Close() {
        CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_spWin.p());
        // The listener is detached before the window is destroyed, so that events raised during
        // Destroy no longer reach the timeline.
        if (spEvents && m_spListener) spEvents->RemoveAllEventListener(m_spListener);
        if (m_spWin) m_spWin->Destroy();
        m_spWin = nullptr;
        m_spListener = nullptr;
    }

private:
    CJMComPtr<IConfGuideWin> m_spWin;
    // Held as the concrete class rather than as an interface, because Open has to set its core
    // pointer.
    CJMComPtr<com::CComObjectNoLock<CGuideJoinListener>> m_spListener;
    std::vector<CJMComPtr<IJMCFProfileCtrl>> m_headers;
};

// Only looks and never creates, which is why StopProfileGuide uses it. The pointer returned is
// borrowed: the local reference ends here, and the core's registration keeps the object alive.
CGuideWinOwner* FindGuideOwner(CHostCore& core) {
    CJMComPtr<IGuideWinHolder> spHolder;
    if (SUCCEEDED(core.GetService(com::IidOf<IGuideWinHolder>(), spHolder.ppv())) && spHolder)
        return static_cast<CGuideWinOwner*>(spHolder.p());  // our own class: nothing else registers the id
    return nullptr;
}

// Finds the owner or creates it on first use; null when it cannot be made. Use this where
// something is to be kept, FindGuideOwner where something is to be released.
CGuideWinOwner* GuideOwner(CHostCore& core) {
    if (CGuideWinOwner* pOwner = FindGuideOwner(core)) return pOwner;
    CJMComPtr<com::CComObjectNoLock<CGuideWinOwner>> spOwner;
    if (FAILED(com::MakeObject(spOwner))) return nullptr;
    // The local reference ends on return, so the pointer handed out stays valid through this
    // registration alone.
    core.RegisterService(com::IidOf<IGuideWinHolder>(), static_cast<IGuideWinHolder*>(spOwner.p()));
    return spOwner.p();
}

// A discussion chat creates its profile header in its top panel.
void CreateProfileHeader(CHostCore& core, DWORD dwUin, int nChatType, IZKFrame* pChatFrame) {
    // The observer reports every opened chat; those of another type, or without a frame, are left
    // untouched.
    if (nChatType != kDiscussChat || pChatFrame == nullptr) return;
    CJMComPtr<IZKElement> spPanel = zk::sim::FindElement(pChatFrame, L"TopPanel");
    // The chat window lays its top strip out for the header, so a picture shows it.
    const std::pair<const wchar_t*, const wchar_t*> placed[] = {
        {L"ChatViewFrame", L"4"}, {L"TopFrameContainer", L"2"}, {L"TopPanel", L"4"}};
    // An element that is not found, or takes no attributes, is skipped, so a chat with a different
    // tree still gets the rest of the layout.
    for (const auto& [pszName, pszDock] : placed)
        if (CJMComPtr<IZKAttributeSupporter> spLayout =
                com::QueryTo<IZKAttributeSupporter>(zk::sim::FindElement(pChatFrame, pszName).p()))
            spLayout->SetAttribute(L"dock", pszDock);
    if (CJMComPtr<IZKElement> spTop = zk::sim::FindElement(pChatFrame, L"TopFrameContainer")) spTop->SetSize(0, 64);
    if (CJMComPtr<IZKAttributeSupporter> spFrame = com::QueryTo<IZKAttributeSupporter>(pChatFrame))
        spFrame->SetAttribute(L"dock", L"4");
    CJMComPtr<IJMCFProfileCtrl> spProfile;
    // The panel is tested first, so no control is created when there is nowhere to put it. The
    // layout above has been changed by then either way.
    if (!spPanel || FAILED(core.CreateObject(CLSID_JMCFProfileCtrl, com::IidOf<IJMCFProfileCtrl>(), spProfile.ppv())) ||
        !spProfile)
        return;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return;
    spBag->SetDWord("dwUin", dwUin);
    spBag->SetInt("nChatType", nChatType);
    // A failure is only reported, not returned on: the object still goes to the window's tree and
    // to the owner, which later calls Destroy on it too.
    const HRESULT hr = spProfile->Create(spPanel, spBag);
    core.Tell("window", "discussion " + std::to_string(dwUin) + " chat: profile header " +
                            (SUCCEEDED(hr) ? "created" : "not created") + " in \"TopPanel\"");
    // The header goes with the chat window's tree, or when the host stops.
    if (CJMComPtr<IZKElement> spRoot = com::QueryTo<IZKElement>(spProfile.p()))
        zk::sim::KeepController(spRoot, spProfile);
    // The second holder beside the tree: it lets StopProfileGuide destroy headers whose chat
    // windows are still open.
    if (CGuideWinOwner* pOwner = GuideOwner(core)) pOwner->KeepHeader(spProfile);
}

// The creating function is a template argument, so each registration names its function at compile
// time and needs no object to carry it.
template <HRESULT (*Create)(REFIID, void**)>
void Factory(CHostCore& core, REFCLSID clsid, const char* name) {
    core.NameGuid(clsid, name);
    core.RegisterObjectFactory(clsid, Create);
}

// The caller may pass a pointer from a temporary, so the registration itself has to keep the
// service alive.
void Service(CHostCore& core, REFGUID id, const char* name, IUnknown* pService) {
    core.NameGuid(id, name);
    core.RegisterService(id, pService);
}

bool ParseGroupMembers(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t group = 0, first = 0, count = 0;
    fields.UInt("group", group, kMaxDWord, true);
    fields.UInt("first", first, kMaxDWord, true);
    // At most 1000 members in one step.
    fields.UInt("count", count, 1000, true);
    if (!fields.Ok()) return false;
    step.description = std::to_string(count) + " members of group " + std::to_string(group) + " from " +
                       std::to_string(first);
    // Captures by value, as in the other parsers: the parser's locals are gone by the time the
    // step runs.
    step.run = [=](StepContext& ctx) {
        // First 5000 and count 3 set members 5000, 5001 and 5002. Count 0 sets none, yet the event
        // below is still sent.
        for (std::uint64_t i = 0; i < count; ++i)
            keelson::sim::SetGroupMember(static_cast<DWORD>(group), static_cast<DWORD>(first + i), false, false);
        // The host tells the group's listeners that its members changed.
        const std::size_t told = Broadcast<IJMGroupEventExt>(&ctx.core, L"OnGroupEvent", [&](IJMGroupEventExt* p) {
            // Listeners are told after the members are in place, so one that reads the group in
            // its handler sees the new ones.
            p->OnGroupEvent(kGroupEvtMembersChanged, static_cast<DWORD>(group), nullptr);
        });
        StepResult r;
        // The number is written out in the text and must be changed together with
        // kGroupEvtMembersChanged.
        r.message = "group event 29 told to " + std::to_string(told) + " listener(s)";
        return r;
    };
    return true;
}

bool ParseDiscussionProfile(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, creator = 0;
    std::string name, creatorName, createTime, verifyCode;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.String("name", name, false);
    fields.UInt("creator", creator, kMaxDWord, true);
    fields.String("creatorName", creatorName, false);
    fields.String("createTime", createTime, false);
    fields.String("verifyCode", verifyCode, false);
    if (!fields.Ok()) return false;
    // Tested after Ok, so that a missing or malformed field is reported as such and not as a zero.
    // A creator of 0 is accepted.
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    step.description = "discussion " + std::to_string(uin) + " \"" + name + "\" created by " + std::to_string(creator);
    step.run = [=](StepContext&) {
        const DWORD dwUin = static_cast<DWORD>(uin);
        keelson::sim::DiscussInfo info;
        info.name = hearth::Utf8ToWide(name);
        info.creator = static_cast<DWORD>(creator);
        info.createTime = hearth::Utf8ToWide(createTime);
        info.verifyCode = hearth::Utf8ToWide(verifyCode);
        keelson::sim::SetDiscussInfo(dwUin, info);
        // The name is set twice, inside the info and on its own, and both must agree. Optional
        // fields left out arrive as empty strings.
        keelson::sim::SetDiscussName(dwUin, info.name);
        keelson::sim::SetDiscussExist(dwUin, true);
        // The creator's name is stored as a member's show name in this discussion, under the
        // creator's number.
        keelson::sim::SetDiscussMemShowName(dwUin, info.creator, hearth::Utf8ToWide(creatorName));
        return StepResult{};
    };
    return true;
}

bool ParseRenameAnswer(CJsonObject& fields, ScenarioStep& step) {
    bool refused = false;
    std::string prompt;
    fields.Bool("refused", refused, true);
    fields.String("prompt", prompt, false);
    if (!fields.Ok()) return false;
    step.description = refused ? "the server refuses renames: \"" + prompt + "\"" : "the server takes renames";
    step.run = [=](StepContext&) {
        // The prompt is passed along in both cases, though the description quotes it only for a
        // refusal.
        keelson::sim::SetRenameAnswer(refused ? -1 : -2, hearth::Utf8ToWide(prompt));
        return StepResult{};
    };
    return true;
}

bool ParseOpenGuideWindow(CJsonObject& fields, ScenarioStep& step) {
    // The step takes no fields of its own.
    if (!fields.Ok()) return false;
    step.description = "open the guide window";
    step.run = [](StepContext& ctx) {
        CJMComPtr<IConfGuideWin> spWin;
        if (FAILED(ctx.core.CreateObject(CLSID_ConfGuideWin, com::IidOf<IConfGuideWin>(), spWin.ppv())) || !spWin)
            return FailedStep("the plug-in made no guide window");
        // The window is created with no parent, and before its containers are asked for.
        if (FAILED(spWin->Create(nullptr, nullptr))) return FailedStep("the guide window could not be built");
        CJMComPtr<IZKElement> spList, spSearch, spResult;
        spWin->GetListContainer(&spList);
        spWin->GetSearchContainers(&spSearch, &spResult);
        // The host's own content of the three containers.
        auto fill = [](IZKElement* pContainer, const wchar_t* pszTag, const wchar_t* pszName, const wchar_t* pszText) {
            // A container the window did not supply is skipped, not an error; the step's message
            // shows which ones were there.
            if (pContainer == nullptr) return;
            CJMComPtr<IZKElement> spContent = zk::sim::NewTypedElement(pszTag, pszName, pContainer);
            if (!spContent) return;
            spContent->SetText(pszText);
            spContent->SetSize(300, 24);
        };
        fill(spList, L"static", L"GuideRecentList", L"Recent conferences");
        fill(spSearch, L"static", L"GuideSearchBox", L"Search");
        fill(spResult, L"frame", L"GuideSearchResults", L"");
        // Shown once the content is in place, so the window never appears with empty containers.
        spWin->Show(TRUE);
        CGuideWinOwner* const pOwner = GuideOwner(ctx.core);
        if (pOwner == nullptr) return FailedStep("out of memory");
        // From here the owner keeps the window after the step's own reference ends. An earlier
        // guide window is destroyed only now, after the new one is up.
        pOwner->Open(ctx.core, spWin);
        StepResult r;
        // With all three containers the message ends in "list search results"; without the search
        // box it ends in "list results".
        r.message = std::string("guide window open, containers ") + (spList ? "list " : "") +
                    (spSearch ? "search " : "") + (spResult ? "results" : "");
        return r;
    };
    return true;
}

// Shared by the two text steps. The text must be given but may be empty, which clears the element;
// the name may not. Both outputs are written only on success.
bool ReadNameText(CJsonObject& fields, std::wstring& name, std::wstring& text) {
    std::string n, t;
    fields.String("name", n, true);
    fields.String("text", t, true);
    if (!fields.Ok()) return false;
    if (n.empty()) return fields.Fail("name", "must not be empty");
    name = hearth::Utf8ToWide(n);
    text = hearth::Utf8ToWide(t);
    return true;
}

bool ParseTypeText(CJsonObject& fields, ScenarioStep& step) {
    std::wstring name, text;
    if (!ReadNameText(fields, name, text)) return false;
    step.description = "type \"" + Utf8(text) + "\" into \"" + Utf8(name) + "\"";
    step.run = [name, text](StepContext&) {
        // Looked up when the step runs, not when it is parsed, because an earlier step may be the
        // one that opens the window.
        CJMComPtr<IZKElement> spElement = zk::sim::FindInOpenWindows(name);
        if (!spElement) return FailedStep("no element \"" + Utf8(name) + "\" in an open window");
        spElement->SetText(text.c_str());
        return StepResult{};
    };
    return true;
}

bool ParseEditInline(CJsonObject& fields, ScenarioStep& step) {
    std::wstring name, text;
    if (!ReadNameText(fields, name, text)) return false;
    step.description = "edit \"" + Utf8(name) + "\" to \"" + Utf8(text) + "\"";
    step.run = [name, text](StepContext&) {
        CJMComPtr<IZKElement> spElement = zk::sim::FindInOpenWindows(name);
        // The edit is begun and then ended with the new text; the order matters, and the chain
        // stops at the first call that fails. All three failures give the same message.
        if (!spElement || !zk::sim::BeginInlineEdit(spElement) || !zk::sim::EndInlineEdit(spElement, text))
            return FailedStep("no inline editor \"" + Utf8(name) + "\" in an open window");
        return StepResult{};
    };
    return true;
}

bool ParseMemberListEvent(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t event = 0, member = 0;
    fields.UInt("event", event, kMaxDWord, true);
    fields.UInt("member", member, kMaxDWord, false);
    if (!fields.Ok()) return false;
    if (event != 100 && event != 102 && event != 106) return fields.Fail("event", "must be 100, 102 or 106");
    // Fails when exactly one side holds: event 100 without a member gives true against false,
    // event 106 with one gives false against true. Event 102 with a member gives true on both
    // sides and passes.
    if ((event != 106) != fields.Has("member")) return fields.Fail("member", "goes with events 100 and 102 only");
    step.description = "member list event " + std::to_string(event) + (member != 0 ? " of " + std::to_string(member) : "");
    step.run = [event, member](StepContext&) {
        CJMComPtr<IZKElement> spList = zk::sim::FindInOpenWindows(L"CFMemberList");
        if (!spList) return FailedStep("no member list \"CFMemberList\" in an open window");
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (spBag && member != 0) spBag->SetUInt64("u64MemNodeUin", member);
        // Event 106 goes out with null data, as does a member given as 0; otherwise the bag
        // carries the member's number.
        zk::sim::FireEvent(spList, static_cast<DWORD>(event), member != 0 ? spBag.p() : nullptr);
        return StepResult{};
    };
    return true;
}

}  // namespace

void OfferProfileGuideServices(CHostCore& core) {
    Factory<&zk::sim::CreateHeadCtrl>(core, com::IidOf<IJMHeadCtrl>(), "IJMHeadCtrl");
    Factory<&keelson::sim::CreateGroupMemMenuHelper>(core, com::IidOf<IGroupMemMenuHelper>(), "IGroupMemMenuHelper");
    Factory<&zk::sim::CreateMenuExtFiller>(core, CLSID_MenuExtFiller, "IJMMenuExtFiller");
    // The temporary smart pointer lives until the end of this statement, long enough for the core
    // to register the service.
    Service(core, com::IidOf<IJMHeadService>(), "IJMHeadService", zk::sim::NewHeadService().p());
    Service(core, com::IidOf<IJMDiscussVerifyCodeService>(), "IJMDiscussVerifyCodeService",
            keelson::sim::NewVerifyCodeService());
    Service(core, com::IidOf<IJMUserInfoService>(), "IJMUserInfoService", keelson::sim::NewUserInfoService());
    Service(core, com::IidOf<IJMContactEvtFilterService>(), "IJMContactEvtFilterService",
            keelson::sim::NewContactEvtFilterService());
    Service(core, com::IidOf<IJMGroupReportService>(), "IJMGroupReportService", keelson::sim::NewGroupReportService());
    // These two only get names and no factory here, since the plug-in makes the objects.
    core.NameGuid(CLSID_JMCFProfileCtrl, "CJMCFProfileCtrl");
    core.NameGuid(CLSID_ConfGuideWin, "CConfGuideWin");
    CHostCore* const pCore = &core;
    // Captures the core's address, so the observer has to be cleared before the core is destroyed.
    tiller::sim::SetChatOpenedObserver([pCore](DWORD dwUin, int nChatType, IZKFrame* pFrame) {
        CreateProfileHeader(*pCore, dwUin, nChatType, pFrame);
    });
    // The member list's row operations are the host control's: each is a timeline line.
    zk::sim::SetMemberListRowObserver([pCore](const std::string& call) { pCore->Tell("host object", "MemberList." + call); });
}

void StopProfileGuide(CHostCore& core) {
    // Observers go first, so that a chat opened or a row changed during the teardown creates no
    // new header and writes no line.
    tiller::sim::SetChatOpenedObserver(nullptr);
    zk::sim::SetMemberListRowObserver(nullptr);
    // Without an owner there is nothing to release, and none is created just to be closed. The
    // owner itself stays registered, empty, until the core releases its services.
    if (CGuideWinOwner* pOwner = FindGuideOwner(core)) {
        pOwner->Close();
        pOwner->DestroyHeaders();
    }
}

// The name is the key a scenario uses to pick its parser, so renaming one breaks the scenarios
// that use it.
void AddProfileGuideSteps(CStepKinds& kinds) {
    kinds.Add("group members", ParseGroupMembers);
    kinds.Add("discussion profile", ParseDiscussionProfile);
    kinds.Add("rename answer", ParseRenameAnswer);
    kinds.Add("open guide window", ParseOpenGuideWindow);
    kinds.Add("type text", ParseTypeText);
    kinds.Add("edit inline", ParseEditInline);
    kinds.Add("member list event", ParseMemberListEvent);
}

}  // namespace host
