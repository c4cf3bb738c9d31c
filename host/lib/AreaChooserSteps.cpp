/*
 * Lets a scenario open the area chooser and later check what state it is in. Parsing checks the
 * fields and stores a lambda in the step; the chooser is not touched before that lambda runs. The
 * opening step finds or registers one owner object as a core service, and the owner makes the
 * chooser once and keeps it, so the checking step reaches the same chooser through the same
 * service id. Events travel from the chooser through the owner's sink list to a sink that writes
 * them to the timeline.
 */
#include "AreaChooserSteps.h"

#include <string>

#include "HostCore.h"
#include "Timeline.h"
#include "JMDump.h"
#include "ShareScreenWin.h"
#include "com/ComObject.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "win/DisplaySim.h"
#include "win/WinUser.h"
#include "zk/sim.h"

// The service id under which the host holds the area chooser it opened.
struct IAreaChooserHolder : IUnknown {};
FOLIO_DECLARE_IID(IAreaChooserHolder, "{6C1D2E83-47B9-4A0F-9E25-3B8D70C4F1A6}");

namespace host {

namespace {

// The chooser's class id: its interface id is another.
FOLIO_DEFINE_GUID(kClsidChooseAreaCtrl, "{262D4470-5A45-4AFE-B4BF-230F1E1A51A5}");
constexpr DWORD kMsgVisibilityChange = 1108;
constexpr LPCWSTR kWindowName = L"ChooseAreaWnd2";
constexpr LONG kEvtChosen = 2;
constexpr UINT_PTR kModeWindow = 2;

// The buffer starts zeroed, so a window without a title, or a call that fails, gives window "".
// Titles longer than 255 characters are cut.
std::string WindowText(HWND hWnd) {
    wchar_t title[256] = {};
    GetWindowTextW(hWnd, title, 256);
    return "window \"" + hearth::WideToUtf8(title) + "\"";
}

// Each event of the chooser on the timeline.
class CAreaChooserEvents : public com::CComObjectRootEx, public IShareScreenSink {
public:
    FOLIO_COM_MAP(CAreaChooserEvents, IShareScreenSink)
    HRESULT STDMETHODCALLTYPE OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) override {
        // lParam is printed as a plain number except for event 2, where it is a window handle if
        // wParam is 2 and otherwise the address of a RECT. A zero address is not read and prints
        // as 0.
        std::string what = std::to_string(lParam);
        if (nEvent == kEvtChosen && wParam == kModeWindow)
            what = WindowText(reinterpret_cast<HWND>(static_cast<UINT_PTR>(lParam)));
        else if (nEvent == kEvtChosen && lParam != 0)
            what = win::sim::RectText(*reinterpret_cast<const RECT*>(lParam));
        if (m_pCore != nullptr)
            m_pCore->Tell("area chooser", "event " + std::to_string(nEvent) + " (" + std::to_string(wParam) + ", " +
                                              what + ")");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved1(LONG, UINT_PTR, LONG_PTR) override { return 0; }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved2(LONG, UINT_PTR, LONG_PTR) override { return 0; }
    // A plain pointer that the owner sets before it advises the sink. The core must outlive the
    // sink, and while this is null events are accepted but not written.
    CHostCore* m_pCore = nullptr;
};

// Holds the chooser for the run, as a service of the core: it goes when the core releases its
// services, before the plug-in unloads.
class CAreaChooserOwner : public com::CComObjectRootEx, public IAreaChooserHolder {
public:
    FOLIO_COM_MAP(CAreaChooserOwner, IAreaChooserHolder)
    ~CAreaChooserOwner() {
        // The sink list is taken away from the chooser before Close, because the list is a member
        // of this object and is about to be destroyed.
        if (m_spChooser) {
            m_spChooser->SetShareScreenSinkMgr(nullptr);
            m_spChooser->Close();
        }
        if (m_spEvents) m_sinks.Unadvise(m_spEvents);
    }
    // The chooser, made on the first call; null when the plug-in cannot make it.
    ICFChooseAreaCtrl* Chooser(CHostCore& core, std::string& failure) {
        if (m_spChooser) return m_spChooser.p();
        // The new chooser stays in a local pointer until CreateChooser has succeeded, so a failed
        // attempt leaves nothing held and the next call starts afresh.
        CJMComPtr<ICFChooseAreaCtrl> spChooser;
        if (FAILED(core.CreateObject(kClsidChooseAreaCtrl, com::IidOf<ICFChooseAreaCtrl>(), spChooser.ppv())) ||
            !spChooser) {
            failure = "the plug-in makes no area chooser";
            return nullptr;
        }
        if (FAILED(spChooser->CreateChooser(nullptr, nullptr))) {
            failure = "the area chooser has no layout";
            return nullptr;
        }
        // If the sink cannot be made the chooser is still handed out; its events just do not reach
        // the timeline.
        if (!m_spEvents && SUCCEEDED(com::MakeObject(m_spEvents))) {
            m_spEvents->m_pCore = &core;
            m_sinks.Advise(m_spEvents);
        }
        spChooser->SetShareScreenSinkMgr(&m_sinks);
        m_spChooser = spChooser;
        return m_spChooser.p();
    }

    // Does not create anything: null until Chooser has succeeded, which is how the expectation
    // knows that none is open. The pointer is borrowed from this owner.
    ICFChooseAreaCtrl* Held() const { return m_spChooser.p(); }

private:
    // Declared before the two pointers, so it is destroyed after them.
    CShareScreenSinkMgr m_sinks;
    CJMComPtr<com::CComObjectNoLock<CAreaChooserEvents>> m_spEvents;
    CJMComPtr<ICFChooseAreaCtrl> m_spChooser;
};

// Returns a borrowed pointer, null if the owner cannot be made. Once spOwner goes out of scope,
// the core's hold on the registered service keeps a new owner alive.
CAreaChooserOwner* AreaChooserOwner(CHostCore& core) {
    CJMComPtr<IAreaChooserHolder> spHolder;
    if (SUCCEEDED(core.GetService(com::IidOf<IAreaChooserHolder>(), spHolder.ppv())) && spHolder)
        return static_cast<CAreaChooserOwner*>(spHolder.p());  // our own class: nothing else registers the id
    CJMComPtr<com::CComObjectNoLock<CAreaChooserOwner>> spOwner;
    if (FAILED(com::MakeObject(spOwner))) return nullptr;
    // Registered as the same interface that the lookup casts back from. The class has several
    // bases, so the address of the interface may differ from that of the object.
    core.RegisterService(com::IidOf<IAreaChooserHolder>(), static_cast<IAreaChooserHolder*>(spOwner.p()));
    return spOwner.p();
}

bool ParseAreaChooser(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t limitMode = 0;
    // The bound is the largest LONG, so the later cast cannot turn the mode negative.
    fields.UInt("limitMode", limitMode, 0x7FFFFFFF, false);
    if (!fields.Ok()) return false;
    step.description = "the area chooser opens over the virtual screen";
    step.run = [limitMode](StepContext& ctx) {
        CAreaChooserOwner* pOwner = AreaChooserOwner(ctx.core);
        // Preset for the case that there is no owner; Chooser overwrites it when it is the one
        // that fails.
        std::string failure = "the host cannot hold the area chooser";
        ICFChooseAreaCtrl* pChooser = pOwner != nullptr ? pOwner->Chooser(ctx.core, failure) : nullptr;
        if (pChooser == nullptr) return FailedStep(failure);
        // Set on every run and before Show, so a repeated step can give the held chooser another
        // mode.
        pChooser->SetLimitMode(static_cast<LONG>(limitMode));
        pChooser->Show(TRUE);
        // The framework tells its window.
        zk::sim::SendMessage(zk::sim::FindInOpenWindows(kWindowName), kMsgVisibilityChange, 0);
        RECT rc{};
        pChooser->GetRect(&rc);
        StepResult r;
        r.message = "shown at " + win::sim::RectText(rc);
        ctx.timeline.Add("area chooser", r.message);
        return r;
    };
    return true;
}

// A field that is left out is not checked, and an empty "mode" counts as left out. With none
// given, the step only requires that a chooser is held.
bool ParseExpectAreaChooser(CJsonObject& fields, ScenarioStep& step) {
    std::string mode;
    bool locked = false;
    const Json::Value* pShown = nullptr;
    fields.String("mode", mode, false);
    fields.Bool("locked", locked, false);
    fields.Array("shown", pShown, false);
    if (!fields.Ok()) return false;
    if (!mode.empty() && mode != "window" && mode != "rectangle") return fields.Fail("mode", "is window or rectangle");
    RECT rcShown{};
    std::string error;
    if (pShown != nullptr && !ReadRect(*pShown, "shown", rcShown, error)) return fields.Fail("shown", error);
    // The value alone cannot tell "locked": false from a missing field, so its presence is kept
    // separately.
    const bool bLocked = fields.Has("locked");
    step.expectation = true;
    step.description = "expect the area chooser" + (mode.empty() ? "" : " in " + mode + " mode") +
                       (bLocked ? locked ? ", locked" : ", not locked" : "") +
                       (pShown != nullptr ? ", showing " + win::sim::RectText(rcShown) : "");
    // The lambda only tests pShown for null; the numbers to compare were copied into rcShown
    // during parsing.
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IAreaChooserHolder> spHolder;
        ctx.core.GetService(com::IidOf<IAreaChooserHolder>(), spHolder.ppv());
        ICFChooseAreaCtrl* pChooser = spHolder ? static_cast<CAreaChooserOwner*>(spHolder.p())->Held() : nullptr;
        if (pChooser == nullptr) return FailedStep("no area chooser is open");
        CJMComPtr<IJMDump> spDump = com::QueryTo<IJMDump>(pChooser);
        CJMBSTR bsState;
        if (spDump) spDump->Dump(&bsState);
        const std::string state = hearth::WideToUtf8(static_cast<BSTR>(bsState) != nullptr ? static_cast<BSTR>(bsState) : L"");
        // A starts-with test: for "window" the dumped state must begin with "window mode".
        if (!mode.empty() && state.rfind(mode + " mode", 0) != 0) return FailedStep("the chooser is in " + state);
        if (bLocked && (state.find(", locked") != std::string::npos) != locked) return FailedStep("the chooser is in " + state);
        StepResult r;
        r.message = state;
        if (pShown != nullptr) {
            RECT rcWin{}, rcFrame{};
            pChooser->GetRect(&rcWin);
            CJMComPtr<IZKElement> spFrame;
            if (SUCCEEDED(pChooser->GetElementByName(L"ChooseFrame", &spFrame)) && spFrame) spFrame->GetRect(&rcFrame);
            // The frame's rectangle is taken as relative to the window and moved by the window's
            // origin: a frame (10, 20, 110, 80) in a window at (-100, 50) gives (-90, 70, 10,
            // 130).
            const RECT rc{rcFrame.left + rcWin.left, rcFrame.top + rcWin.top, rcFrame.right + rcWin.left,
                          rcFrame.bottom + rcWin.top};
            // Without the frame element rc is just the window's origin, which could match by
            // chance, so a missing element fails the step on its own.
            if (!spFrame || rc.left != rcShown.left || rc.top != rcShown.top || rc.right != rcShown.right ||
                rc.bottom != rcShown.bottom)
                return FailedStep("the chooser shows " + win::sim::RectText(rc));
        }
        return r;
    };
    return true;
}

}  // namespace

void AddAreaChooserSteps(CStepKinds& kinds) {
    kinds.Add("area chooser", ParseAreaChooser);
    kinds.Add("expect area chooser", ParseExpectAreaChooser);
}

}  // namespace host
