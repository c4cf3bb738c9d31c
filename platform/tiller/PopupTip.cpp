/*
 * Provides a pop-up tip service and a sound service that keep their state in one process-wide
 * world. Showing a tip closes an open one of the same type and key, builds its window, records it,
 * calls the sink and may start a timer; closing takes it out of the open list but leaves its
 * record marked closed. Sinks and windows are called with the world's lock released, because a
 * call back into the service would lock the same mutex again. The lookup helpers take that lock
 * themselves, so they must not be called with it held.
 */
#include "tiller/PopupTip.h"

#include <cstdint>
#include <mutex>

#include "com/ComObject.h"
#include "tiller/Detail.h"
#include "tiller/MsgRouteSim.h"
#include "quillon/MessageLoop.h"
#include "zk/sim.h"

namespace {

struct Tip {
    std::uint64_t id = 0;
    CJMComPtr<IJMPopupTipSink> spSink;
    CJMComPtr<IZKWin> spWin;
    // Stays valid while tips come and go, because records are only appended to `shown` until a
    // reset empties both lists together.
    std::size_t shownIndex = 0;  // its place in `shown`
};

// A tip taken out of the open list goes: its window closes (outside the world's lock).
void CloseTaken(Tip& tip) {
    if (tip.spWin) tip.spWin->Close();
}

struct TipWorld {
    std::mutex lock;
    std::vector<tiller::sim::ShownTip> shown;
    std::vector<Tip> open;  // parallel to the open entries of `shown`
    // Starts at 1 because FindOpen takes id 0 to mean a search by type and key.
    std::uint64_t nextId = 1;
    std::vector<DWORD> sounds;
};

TipWorld& World() {
    static auto* world = new TipWorld;  // never destroyed: read until the process ends
    return *world;
}

// Uses the BSTR's stored length, so embedded zeros survive; null becomes an empty text, which is a
// usable type or key.
std::wstring Text(BSTR s) { return s != nullptr ? std::wstring(s, SysStringLen(s)) : std::wstring(); }

// Takes the open tip of (type, key) out of the open list (marking it closed); false when none.
bool TakeOpen(const std::wstring& type, const std::wstring& key, Tip& out) {
    std::lock_guard<std::mutex> guard(World().lock);
    for (auto it = World().open.begin(); it != World().open.end(); ++it) {
        tiller::sim::ShownTip& shown = World().shown[it->shownIndex];
        if (shown.type != type || shown.key != key) continue;
        shown.bOpen = false;
        // Moved out before the erase, so the references to the sink and window pass to the caller
        // and are released there, after the lock.
        out = std::move(*it);
        World().open.erase(it);
        return true;
    }
    return false;
}

// The open tip of (type, key) or of the id (when not 0), with its record; false when none.
bool FindOpen(const std::wstring* type, const std::wstring* key, std::uint64_t id, Tip& tip,
              tiller::sim::ShownTip& shown) {
    std::lock_guard<std::mutex> guard(World().lock);
    for (const Tip& t : World().open) {
        const tiller::sim::ShownTip& s = World().shown[t.shownIndex];
        // With an id, the type and key are not read and may be null; with id 0 both must point to
        // strings.
        if (id != 0 ? t.id != id : (s.type != *type || s.key != *key)) continue;
        // Tip and record are copied out, so the caller holds its own references and can go on even
        // if the tip is closed meanwhile.
        tip = t;
        shown = s;
        return true;
    }
    return false;
}

class CPopupTipService : public com::CComObjectRootEx, public IJMPopupTipService {
public:
    FOLIO_COM_MAP(CPopupTipService, IJMPopupTipService)

    HRESULT STDMETHODCALLTYPE ShowTip(IJMPopupTipSink* pSink, IJMData* pData, BSTR bsType, BSTR bsKey, DWORD,
                                      DWORD) override {
        if (pSink == nullptr) return E_INVALIDARG;
        const std::wstring type = Text(bsType), key = Text(bsKey);
        Tip replaced;
        // The old tip goes first, which keeps at most one open tip per type and key for the
        // searches to find.
        if (TakeOpen(type, key, replaced)) CloseTaken(replaced);

        CJMComPtr<IZKWin> spWin = zk::sim::NewWin(L"TipFrame");
        CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(spWin.p());
        if (!spFrame) return E_FAIL;
        zk::sim::NewFrame(L"ClientAreaFrame", spFrame.p());
        Tip tip;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            tip.id = World().nextId++;
            tip.spSink = pSink;
            tip.spWin = spWin;
            // Taken before the append: with three records present the new one gets index 3.
            tip.shownIndex = World().shown.size();
            World().shown.push_back({type, key, spFrame, pData, S_OK, true});
            World().open.push_back(tip);
        }
        // The tip is already listed and the lock is free, so the sink can find or close its own
        // tip from inside this call.
        const HRESULT hrInit = pSink->OnInitUpdate(spFrame, pData);
        {
            std::lock_guard<std::mutex> guard(World().lock);
            // A reset during OnInitUpdate may have emptied the list, hence the bounds check.
            if (tip.shownIndex < World().shown.size()) World().shown[tip.shownIndex].hrInit = hrInit;
        }
        // Stays 0 without a data bag, and 0 means no timer. A value of 5 gives a delay of 5000
        // milliseconds.
        DWORD dwSeconds = 0;
        if (pData != nullptr) pData->GetDWord("dwAutoShowTime", &dwSeconds);
        // The timer needs a message loop on the calling thread; without one the tip simply stays
        // until it is closed or replaced.
        if (dwSeconds != 0 && Quillon::MessageLoop::Current() != nullptr) {
            // The timer carries the id and no reference. If tip 7 is replaced by tip 8 before it
            // fires, the search for 7 finds nothing and tip 8 is not disturbed. When the tip is
            // found, the sink is told and the service itself closes nothing.
            const std::uint64_t id = tip.id;
            Quillon::MessageLoop::Current()->PostDelayedTask(
                [id] {
                    Tip due;
                    tiller::sim::ShownTip shown;
                    if (FindOpen(nullptr, nullptr, id, due, shown))
                        due.spSink->OnTimerNeedDestroy(shown.spFrame, shown.spData);
                },
                dwSeconds * 1000);
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE CloseTip(BSTR bsType, BSTR bsKey, DWORD) override {
        Tip closed;  // its sink is released after the lock
        if (!TakeOpen(Text(bsType), Text(bsKey), closed)) return S_FALSE;
        CloseTaken(closed);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE FindTipWnd(BSTR bsType, BSTR bsKey, IZKWin** ppTipWin) override {
        if (ppTipWin == nullptr) return E_POINTER;
        *ppTipWin = nullptr;
        const std::wstring type = Text(bsType), key = Text(bsKey);
        Tip tip;
        tiller::sim::ShownTip shown;
        // The output is already null here, so S_FALSE comes with no window, and SUCCEEDED alone
        // does not mean that one was found.
        if (!FindOpen(&type, &key, 0, tip, shown) || !tip.spWin) return S_FALSE;
        return tip.spWin.CopyTo(ppTipWin);
    }
};

class CSoundService : public com::CComObjectRootEx, public IJMSoundService {
public:
    FOLIO_COM_MAP(CSoundService, IJMSoundService)
    HRESULT STDMETHODCALLTYPE PlaySound(DWORD dwSound) override {
        std::lock_guard<std::mutex> guard(World().lock);
        World().sounds.push_back(dwSound);
        return S_OK;
    }
};

}  // namespace

namespace tiller::detail {

void ResetPopupTips() {
    std::vector<tiller::sim::ShownTip> shown;
    std::vector<Tip> open;
    {
        std::lock_guard<std::mutex> guard(World().lock);
        // Swapping empties the world under the lock, while windows are closed and sinks released
        // after it. The id counter is not reset, so a timer from before the reset cannot match a
        // later tip.
        shown.swap(World().shown);
        open.swap(World().open);
        World().sounds.clear();
    }
    for (Tip& tip : open) CloseTaken(tip);
}

}  // namespace tiller::detail

namespace tiller::sim {

CJMComPtr<IUnknown> NewPopupTipService() {
    CJMComPtr<com::CComObjectNoLock<CPopupTipService>> service;
    com::MakeObject(service);
    return service ? CJMComPtr<IUnknown>(service->GetUnknown()) : CJMComPtr<IUnknown>();
}

std::vector<ShownTip> ShownTips() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().shown;
}

std::vector<ShownTip> OpenTips() {
    std::vector<ShownTip> open;
    // Filters a snapshot from ShownTips, so it needs no lock of its own and keeps the order of
    // showing.
    for (const ShownTip& tip : ShownTips())
        if (tip.bOpen) open.push_back(tip);
    return open;
}

HRESULT PressTipElement(const std::wstring& type, const std::wstring& key, LPCWSTR pszName, DWORD dwMsg) {
    Tip tip;
    ShownTip shown;
    if (!FindOpen(&type, &key, 0, tip, shown)) return E_FAIL;
    BSTR bsName = SysAllocString(pszName != nullptr ? pszName : L"");
    // The sink gets the address of the local parameter, so a change it makes to the message does
    // not reach the caller. The copy in `tip` keeps the sink alive even if it closes its tip here.
    const HRESULT hr = tip.spSink->OnMessage(shown.spFrame, shown.spData, bsName, &dwMsg);
    SysFreeString(bsName);
    return hr;
}

CJMComPtr<IUnknown> NewSoundService() {
    CJMComPtr<com::CComObjectNoLock<CSoundService>> service;
    com::MakeObject(service);
    return service ? CJMComPtr<IUnknown>(service->GetUnknown()) : CJMComPtr<IUnknown>();
}

std::vector<DWORD> PlayedSounds() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().sounds;
}

}  // namespace tiller::sim
