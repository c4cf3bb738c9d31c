/*
 * Reads the conference chat steps of a scenario, runs them on the simulated windows, and offers
 * the host objects behind the quick bar and the picture viewer. A parser only reads its fields,
 * writes a description and leaves a lambda in step.run; windows are touched when that lambda runs.
 * The steps that work on the chat look it up anew through Chat(), so they follow whichever window
 * is newest at that moment. The same lookup puts the one shared send watcher on the control, so a
 * send raised before any step has looked the chat up is not counted.
 */
#include "ChatSteps.h"

#include <string>
#include <vector>

#include "ConfLogic.h"
#include "ConfLogicEvents.h"
#include "HostCore.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "JsonObject.h"
#include "ConfWindowCtrl.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "tiller/MsgElems.h"
#include "tiller/MsgPack.h"
#include "win/Keyboard.h"
#include "zk/ChatRichEdit.h"
#include "zk/ChatRichEditSim.h"
#include "zk/ElementExt.h"
#include "zk/sim.h"

namespace host {

namespace {

// The conference quick-bar logic's class.
FOLIO_DEFINE_GUID(kClsidQuickbarLogic, "{C87E505C-BA6A-4C7A-9CA7-05E47F219907}");

constexpr DWORD kSendEvent = 0x10001;
// The key goes to an edit through SendMessage with its code; the three messages below it need a
// place and go through SendPointMessage.
constexpr DWORD kMsgKeyDown = 203;
constexpr DWORD kMsgContextMenu = 0x6E;
constexpr DWORD kMsgClick = 0x6D;
constexpr DWORD kMsgDoubleClick = 0x71;
constexpr DWORD kShowTypeMessage = 1;

std::wstring Wide(const std::string& text) { return hearth::Utf8ToWide(text); }

// The bar keeps the extension point and a query bag between the setter calls and Create.
// SetExtPointId has to come before Create, which otherwise asks for the registrations at
// GUID_NULL. The two flags and the item size are accepted and have no effect here.
class CExtBar : public com::CComObjectRootEx, public IYKExtBar {
public:
    FOLIO_COM_MAP(CExtBar, IYKExtBar)
    void Init(CHostCore& core) { m_pCore = &core; }
    HRESULT STDMETHODCALLTYPE SetExtPointId(REFGUID guidPoint) override {
        m_guidPoint = guidPoint;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetFirstFlag(BOOL) override { return S_OK; }
    // The bag is held until Create, which uses it only when its own caller passes none.
    HRESULT STDMETHODCALLTYPE SetData(IJMData* pData) override {
        m_spData = pData;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSecondFlag(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetItemSize(INT) override { return S_OK; }
    // Asks every element extension at the point for its control under the parent. The
    // parent keeps the controls made (its bag's "pExtBarControls") until it goes or a later
    // bar fills it: the elements alone would leave the controls behind them unheld.
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override {
        // A bar that never went through Init has no core to ask for registrations and is refused
        // here, as is a null parent.
        if (m_pCore == nullptr || pParent == nullptr) return E_INVALIDARG;
        CJMBSTR bsTarget(L"default");
        // The bag passed to this call wins over the one from SetData; with neither, the extensions
        // get a null query.
        IJMData* const pQuery = pData != nullptr ? pData : m_spData.p();
        CJMComPtr<IJMData> spControls = Util::Data::NewData();
        int nButtons = 0;
        for (const RegistrationInfo& info : m_pCore->Registrations(m_guidPoint)) {
            // A listener at this point that is no element extension yields a null pointer here and
            // is passed over without ending the loop.
            CJMComPtr<IZKElementExt> spExt = com::QueryTo<IZKElementExt>(info.listener.p());
            CJMComPtr<IZKControl> spButton;
            if (spExt && SUCCEEDED(spExt->GetControl(info.key, bsTarget.m_str, pQuery, pParent, &spButton)) &&
                spButton) {
                // Keys are the running button number, so they have no gaps: if the first and third
                // of three extensions give a control, the keys are "0" and "1".
                if (spControls) spControls->SetPtr(std::to_string(nButtons).c_str(), spButton);
                ++nButtons;
            }
        }
        CJMComPtr<IJMData> spParentBag;
        // A bag the parent already has is reused, so its other values stay; a new one is set only
        // when there is none.
        if (pParent->GetPropertyBag(&spParentBag) != S_OK || !spParentBag) {
            spParentBag = Util::Data::NewData();
            pParent->SetPropertyBag(spParentBag);
        }
        // Writing the same key again replaces the set of an earlier bar. This happens even when no
        // button was built, so the old controls are not kept by this bag after an empty fill.
        if (spParentBag) spParentBag->SetPtr(kControlsKey, spControls.p());
        m_pCore->Tell("chat", "quick bar " + std::to_string(nButtons) + " buttons");
        return S_OK;
    }

private:
    static constexpr const char* kControlsKey = "pExtBarControls";

    // Not owned: the core has to outlive the bar.
    CHostCore* m_pCore = nullptr;
    GUID m_guidPoint = GUID_NULL;
    CJMComPtr<IJMData> m_spData;
};

// Counts the send events of the chat control it watches.
class CSendWatcher : public com::CComObjectRootEx, public IZKEventListener {
public:
    FOLIO_COM_MAP(CSendWatcher, IZKEventListener)
    void Watch(IZKElement* pCtrl) {
        // Chat() calls this on every lookup, so the control already watched must return early: it
        // keeps its count and is not subscribed a second time.
        if (pCtrl == nullptr || pCtrl == m_pWatched) return;
        CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(pCtrl);
        // A control without event support leaves the former watch and its count as they were.
        if (!spEvents) return;
        m_pWatched = pCtrl;
        // The count belongs to one control. After two sends in one window, watching the chat of a
        // newer window starts again at 0.
        m_nSends = 0;
        spEvents->AddEventListener(kSendEvent, this);
    }
    HRESULT STDMETHODCALLTYPE OnZKEvent(DWORD dwEventId, IZKElement*, IJMData*) override {
        if (dwEventId == kSendEvent) ++m_nSends;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnZKNameEvent(LPCWSTR, IZKElement*, IJMData*) override { return S_OK; }
    int Sends() const { return m_nSends; }

private:
    // Compared with the next control and never called through, so it needs no reference.
    IZKElement* m_pWatched = nullptr;  // identity only
    int m_nSends = 0;
};

// One watcher serves the whole process and is made on first use. Detach keeps the reference
// without a matching release, so the object stays valid for the controls that hold it as a
// listener, even during shutdown.
CSendWatcher& Watcher() {
    static CSendWatcher* watcher = [] {
        CJMComPtr<com::CComObjectNoLock<CSendWatcher>> sp;
        com::MakeObject(sp);
        return static_cast<CSendWatcher*>(sp.Detach());
    }();
    return *watcher;
}

}  // namespace

CJMComPtr<ICFChatFrameCtrl> NewestChatCtrl() {
    const std::vector<CJMComPtr<IZKWin>> windows = zk::sim::OpenWindows();
    // Walks from the back of the list, where the newest window is taken to be, and goes on past
    // windows that have no such element, so a later window of another kind does not hide the chat.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        CJMComPtr<IZKElement> spWin = com::QueryTo<IZKElement>(it->p());
        if (CJMComPtr<ICFChatFrameCtrl> spChat =
                com::QueryTo<ICFChatFrameCtrl>(zk::sim::FindElement(spWin, L"ChatCtrl").p()))
            return spChat;
    }
    return nullptr;
}

namespace {

// The lookup the steps share. It has a side effect they rely on: the watcher moves to the control
// found, and its count restarts if that control is a different one. With no chat open the watcher
// is left alone.
CJMComPtr<ICFChatFrameCtrl> Chat() {
    CJMComPtr<ICFChatFrameCtrl> spChat = NewestChatCtrl();
    if (spChat) Watcher().Watch(com::QueryTo<IZKElement>(spChat.p()));
    return spChat;
}

// Only the word "input" selects the input edit; any other word selects the message display. A null
// chat gives a null edit, so callers can pass Chat() directly and test just the result.
CJMComPtr<IZKElement> EditOf(ICFChatFrameCtrl* pChat, const std::string& edit) {
    CJMComPtr<IZKElement> spEdit;
    if (pChat != nullptr)
        pChat->GetElementByName(edit == "input" ? L"EditMsgRichEdit" : L"ShowMsgListView", &spEdit);
    return spEdit;
}

// Builds a pack with the text element first and the picture element, if a path is given, after it.
// The result is null only when the pack itself cannot be made; an element that cannot be added is
// left out and the rest is still returned.
CJMComPtr<IJMMsgPack> TextPack(const std::wstring& text, const std::wstring& picture) {
    CJMComPtr<IJMMsgPack> spPack;
    if (FAILED(Util::Msg::CreateMsgPack(&spPack)) || !spPack) return nullptr;
    CJMComPtr<IJMMsgTextElem> spText;
    if (SUCCEEDED(spPack->AddNewElem(kMsgElemText, com::IidOf<IJMMsgTextElem>(), spText.ppv())) && spText) {
        CJMBSTR bs(text.c_str());
        spText->SetText(bs.m_str);
    }
    if (!picture.empty()) {
        CJMComPtr<IJMMsgDataElem> spPic;
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (SUCCEEDED(spPack->AddNewElem(kMsgElemPicture, com::IidOf<IJMMsgDataElem>(), spPic.ppv())) && spPic &&
            spBag) {
            spBag->SetString("strPicPath", picture.c_str());
            spPic->SetDataBag(spBag);
        }
    }
    return spPack;
}

bool ParseChatMessage(CJsonObject& fields, ScenarioStep& step) {
    std::string text, picture;
    std::uint64_t count = 1;
    fields.String("text", text, true);
    fields.String("picture", picture, false);
    fields.UInt("count", count, 1000, false);
    if (!fields.Ok()) return false;
    step.description = std::to_string(count) + " chat message(s) \"" + text + "\"";
    // Captured by value, because the lambda runs after this function and its locals are gone. The
    // other parsers rely on the same.
    step.run = [=](StepContext&) {
        CJMComPtr<ICFChatFrameCtrl> spChat = Chat();
        if (!spChat) return StepResult::Failure("no conference chat");
        for (std::uint64_t i = 0; i < count; ++i) {
            CJMComPtr<IJMData> spMsg = Util::Data::NewData();
            // Several messages are numbered from 1 so that they can be told apart: "hi" with count
            // 3 gives "hi 1", "hi 2" and "hi 3", while a single message stays "hi".
            const std::wstring one = count > 1 ? Wide(text) + L" " + std::to_wstring(i + 1) : Wide(text);
            spMsg->SetPtr("iMsgPack", TextPack(one, Wide(picture)).p());
            // The first refusal ends the step; messages added before it stay in the chat.
            if (FAILED(spChat->AddMsg(spMsg, kShowTypeMessage)))
                return StepResult::Failure("the chat refused a message");
        }
        return StepResult{};
    };
    return true;
}

bool ParseChatTip(CJsonObject& fields, ScenarioStep& step) {
    std::string text;
    std::int64_t icon = -1, type = 1;
    fields.String("text", text, true);
    fields.Int("icon", icon, -1, 100, false);
    fields.Int("type", type, 0, 100, false);
    if (!fields.Ok()) return false;
    step.description = "chat tip \"" + text + "\" (icon " + std::to_string(icon) + ", type " + std::to_string(type) + ")";
    step.run = [=](StepContext&) {
        CJMComPtr<ICFChatFrameCtrl> spChat = Chat();
        if (!spChat) return StepResult::Failure("no conference chat");
        // The string object has to live until AddTipMsg returns, since the call gets its raw
        // pointer.
        CJMBSTR bs(Wide(text).c_str());
        spChat->AddTipMsg(static_cast<INT>(icon), bs.m_str, static_cast<INT>(type));
        return StepResult{};
    };
    return true;
}

bool ParseChatInput(CJsonObject& fields, ScenarioStep& step) {
    std::string text;
    fields.String("text", text, true);
    if (!fields.Ok()) return false;
    step.description = "the input edit holds \"" + text + "\"";
    // Nothing is typed: the pack is placed in the edit's script as its content, with a success
    // code beside it, and so replaces whatever content the script held before.
    step.run = [=](StepContext&) {
        zk::sim::RichEditScript* pScript = zk::sim::RichEditScriptOf(EditOf(Chat(), "input"));
        if (pScript == nullptr) return StepResult::Failure("no chat input edit");
        CJMComPtr<IJMMsgPack> spPack = TextPack(Wide(text), L"");
        pScript->spContent = static_cast<IUnknown*>(spPack.p());
        pScript->hrContent = S_OK;
        return StepResult{};
    };
    return true;
}

bool ParseChatKey(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t key = 0;
    bool ctrl = false, alt = false;
    fields.UInt("key", key, 0xFF, true);
    fields.Bool("ctrl", ctrl, false);
    fields.Bool("alt", alt, false);
    if (!fields.Ok()) return false;
    step.description = std::string("key ") + (ctrl ? "Ctrl+" : "") + (alt ? "Alt+" : "") + std::to_string(key) +
                       " in the chat input";
    step.run = [=](StepContext&) {
        CJMComPtr<IZKElement> spInput = EditOf(Chat(), "input");
        if (!spInput) return StepResult::Failure("no chat input edit");
        // Both modifiers are set explicitly, also to "up", before the key is sent, because a
        // handler that asks the keyboard state must find them as the step describes.
        win::sim::SetKeyDown(VK_CONTROL, ctrl);
        win::sim::SetKeyDown(VK_MENU, alt);
        bool bHandled = false;
        zk::sim::SendMessage(spInput, kMsgKeyDown, static_cast<DWORD>(key), &bHandled);
        // Releases the modifiers again, so a Ctrl held for this key does not leak into later
        // steps.
        win::sim::ReleaseAllKeys();
        StepResult r;
        // Either outcome counts as success; the message only reports whether the edit took the
        // key.
        r.message = bHandled ? "consumed" : "passed on";
        return r;
    };
    return true;
}

bool ParseChatContextMenu(CJsonObject& fields, ScenarioStep& step) {
    std::string edit = "input";
    fields.String("edit", edit, false);
    if (!fields.Ok()) return false;
    step.description = "the context menu of the chat's " + edit + " edit";
    step.run = [=](StepContext&) {
        CJMComPtr<IZKElement> spEdit = EditOf(Chat(), edit);
        // The point lies a few pixels inside the edit. A false answer from the edit is reported as
        // no menu.
        if (!spEdit || !zk::sim::SendPointMessage(spEdit, kMsgContextMenu, 5, 5))
            return StepResult::Failure("no menu opened");
        return StepResult{};
    };
    return true;
}

bool ParseChatPictureClick(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t index = 0;
    bool bDouble = false;
    fields.UInt("index", index, 1000, false);
    fields.Bool("double", bDouble, false);
    if (!fields.Ok()) return false;
    step.description = std::string(bDouble ? "a double click" : "a click") + " on the chat's picture " +
                       std::to_string(index);
    step.run = [=](StepContext&) {
        CJMComPtr<IZKElement> spShow = EditOf(Chat(), "display");
        const auto pictures = zk::sim::RichEditPictures(spShow);
        // The index counts from 0, so with two pictures shown the last valid index is 1 and index
        // 2 fails here before the list is read.
        if (index >= pictures.size())
            return StepResult::Failure("the display has " + std::to_string(pictures.size()) + " pictures");
        const RECT rc = pictures[index].rect;
        // One pixel in from the top left corner lands on the picture: a rectangle starting at (40,
        // 20) is hit at (41, 21).
        zk::sim::SendPointMessage(spShow, bDouble ? kMsgDoubleClick : kMsgClick, rc.left + 1, rc.top + 1);
        StepResult r;
        // This is the running total, including openings from earlier clicks, so a click that
        // opened nothing shows as an unchanged number.
        r.message = std::to_string(zk::sim::PicViewerOpenings().size()) + " viewer opening(s) so far";
        return r;
    };
    return true;
}

bool ParseExpectChatDisplay(CJsonObject& fields, ScenarioStep& step) {
    std::string text, edit = "display";
    std::uint64_t count = 0;
    // Whether the field was given is kept apart from its value: a given count of 0 demands an
    // empty edit, while an absent one is not checked at all.
    const bool bCount = fields.UInt("count", count, 1000, false) && fields.Has("count");
    fields.String("text", text, false);
    fields.String("edit", edit, false);
    if (!fields.Ok()) return false;
    step.expectation = true;
    step.description = "the chat's " + edit + " shows " + (bCount ? std::to_string(count) + " message(s)" : "") +
                       (text.empty() ? "" : " one with \"" + text + "\"");
    step.run = [=](StepContext&) {
        zk::sim::RichEditState state;
        if (!zk::sim::RichEditOf(EditOf(Chat(), edit), state)) return StepResult::Failure("no chat " + edit);
        if (bCount && state.messages.size() != count)
            return StepResult::Failure("it shows " + std::to_string(state.messages.size()) + " message(s)");
        if (!text.empty()) {
            bool bFound = false;
            for (const zk::sim::RichEditMsg& msg : state.messages)
                for (const std::wstring& part : msg.texts) bFound = bFound || part.find(Wide(text)) != std::wstring::npos;
            if (!bFound) return StepResult::Failure("no message holds \"" + text + "\"");
        }
        return StepResult{};
    };
    return true;
}

bool ParseChatQuickbar(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, sessionType = 0;
    fields.UInt("uin", uin, 0xFFFFFFFFu, true);
    fields.UInt("sessionType", sessionType, 3, true);
    if (!fields.Ok()) return false;
    step.description = "the session {" + std::to_string(uin) + ", " + std::to_string(sessionType) +
                       "} makes its quick-bar logic, which configures the chat's quick bar";
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IConfService> spService;
        CJMComPtr<IConfSession> spSession;
        CJMComPtr<IUnknown> spLogicUnk;
        // The tests run left to right and stop at the first failure, so the service and the
        // session are each used only after they were obtained.
        if (FAILED(ctx.core.GetService(com::IidOf<IConfService>(), spService.ppv())) || !spService ||
            FAILED(spService->GetSession(static_cast<DWORD>(uin), static_cast<LONG>(sessionType), &spSession)) ||
            !spSession || FAILED(spSession->GetLogic(kClsidQuickbarLogic, &spLogicUnk)))
            return StepResult::Failure("no session or no quick-bar logic");
        CJMComPtr<IConfBaseLogic> spLogic = com::QueryTo<IConfBaseLogic>(spLogicUnk.p());
        if (!spLogic) return StepResult::Failure("the quick-bar logic is no logic");
        // The event goes straight to this one logic and is not fired through the session, so the
        // step does not announce a new main panel to the session's other logics.
        spLogic->OnEvent(Evt_OnMainPanelBeCreated, nullptr);
        return StepResult{};
    };
    return true;
}

bool ParseExpectChatViewer(CJsonObject& fields, ScenarioStep& step) {
    std::string path;
    std::uint64_t count = 1;
    fields.String("path", path, true);
    fields.UInt("count", count, 1000, false);
    if (!fields.Ok()) return false;
    step.expectation = true;
    step.description = "the picture viewer opened \"" + path + "\" " + std::to_string(count) + " time(s)";
    step.run = [=](StepContext&) {
        std::uint64_t n = 0;
        // Each opening whose whole path equals the given one adds 1. With count 0 the step
        // therefore demands that the picture was not opened.
        for (const zk::sim::PicViewerOpening& opening : zk::sim::PicViewerOpenings()) n += opening.path == Wide(path);
        if (n != count) return StepResult::Failure("it opened it " + std::to_string(n) + " time(s)");
        return StepResult{};
    };
    return true;
}

bool ParseExpectChatSend(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t count = 1;
    fields.UInt("count", count, 1000, false);
    if (!fields.Ok()) return false;
    step.expectation = true;
    step.description = "the chat raised its send event " + std::to_string(count) + " time(s)";
    step.run = [=](StepContext&) {
        // Called for its effect: it moves the watcher to the newest chat first. If that chat is
        // not the one watched so far, the count compared below starts from 0.
        Chat();
        if (static_cast<std::uint64_t>(Watcher().Sends()) != count)
            return StepResult::Failure("it raised it " + std::to_string(Watcher().Sends()) + " time(s)");
        return StepResult{};
    };
    return true;
}

}  // namespace

// Call this before a chat control asks the core for its quick bar or viewer. Every bar requested
// is a new object, while the picture viewer is one service shared by all who ask.
void OfferChatEditServices(CHostCore& core) {
    core.NameGuid(com::IidOf<IYKExtBar>(), "IYKExtBar");
    core.NameGuid(com::IidOf<IPicViewerService>(), "IPicViewerService");
    CHostCore* const pCore = &core;
    core.RegisterObjectFactory(com::IidOf<IYKExtBar>(), [pCore](REFIID riid, void** out) -> HRESULT {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        CJMComPtr<com::CComObjectNoLock<CExtBar>> sp;
        const HRESULT hr = com::MakeObject(sp);
        if (FAILED(hr)) return hr;
        // Init must come before the object is handed out, because Create refuses to work without a
        // core.
        sp->Init(*pCore);
        // QueryInterface gives the caller its own reference and sp drops the first one on return,
        // so a bar asked for an interface it lacks is freed here.
        return sp->QueryInterface(riid, out);
    });
    core.RegisterService(com::IidOf<IPicViewerService>(), zk::sim::NewPicViewerService());
}

// The names are the kinds a scenario writes, so renaming one here breaks the scenarios that use
// it.
void AddChatSteps(CStepKinds& kinds) {
    kinds.Add("chat message", ParseChatMessage);
    kinds.Add("chat quick bar", ParseChatQuickbar);
    kinds.Add("chat tip", ParseChatTip);
    kinds.Add("chat input", ParseChatInput);
    kinds.Add("chat key", ParseChatKey);
    kinds.Add("chat context menu", ParseChatContextMenu);
    kinds.Add("chat picture click", ParseChatPictureClick);
    kinds.Add("expect chat display", ParseExpectChatDisplay);
    kinds.Add("expect chat send", ParseExpectChatSend);
    kinds.Add("expect chat viewer", ParseExpectChatViewer);
}

}  // namespace host
