/*
 * Offers the host's own framework objects to the core and gives access to the record of calls made
 * on them. The end button object is defined here: it keeps no settings, but records each one and
 * counts its live instances. The other objects come from their own offer functions, called from
 * the single entry point at the end.
 */
#include "HostFrameworkObjects.h"

#include <atomic>
#include <utility>

#include "AnnotationObject.h"
#include "HostCore.h"
#include "HostWebBrowser.h"
#include "MemberRows.h"
#include "HostObjectKit.h"
#include "WhiteBoardCanvas.h"
#include "com/ComObject.h"
#include "zk/ToolbarObjects.h"

namespace host {

namespace {

// Raised in the constructor and lowered in the destructor, so a count above zero means someone
// still holds a reference to an end button object.
std::atomic<std::size_t> g_liveEndButtons{0};

// The end button's object of the framework: the button holds it; its settings go on the
// timeline, in the order they are made.
class CHostEndButtonObject : public com::CComObjectRootEx, public IZKEndButtonObject {
public:
    FOLIO_COM_MAP(CHostEndButtonObject, IZKEndButtonObject)
    CHostEndButtonObject() { ++g_liveEndButtons; }
    ~CHostEndButtonObject() { --g_liveEndButtons; }
    HRESULT STDMETHODCALLTYPE SetSetting1(INT nValue) override { return Setting(1, nValue); }
    HRESULT STDMETHODCALLTYPE SetSetting2(INT nValue) override { return Setting(2, nValue); }
    HRESULT STDMETHODCALLTYPE SetSetting3(INT nValue) override { return Setting(3, nValue); }
    HRESULT STDMETHODCALLTYPE SetSetting4(INT nValue) override { return Setting(4, nValue); }
    HRESULT STDMETHODCALLTYPE SetSetting5(INT nValue) override { return Setting(5, nValue); }
    HRESULT STDMETHODCALLTYPE SetSetting6(INT nValue) override { return Setting(6, nValue); }

private:
    // The six setters share this and differ only in the index: SetSetting3(7) records
    // "EndButton.SetSetting3 7". It accepts every value.
    static HRESULT Setting(int nIndex, INT nValue) {
        hostobj::Record("EndButton.SetSetting" + std::to_string(nIndex) + " " + std::to_string(nValue), "host object");
        return S_OK;
    }
};

}  // namespace

std::size_t LiveEndButtonObjects() { return g_liveEndButtons; }

// Returns a copy, which later calls or a clear do not change.
std::vector<std::string> HostObjectCalls() { return hostobj::Calls(); }
void ClearHostObjectCalls() { hostobj::Calls().clear(); }
void AddHostObjectCall(std::string call) { hostobj::Calls().push_back(std::move(call)); }

// The core is handed to the object kit first, ahead of all the offers.
void OfferHostFrameworkObjects(CHostCore& core) {
    hostobj::SetCore(&core);
    hostobj::OfferHostObjectAs<CHostEndButtonObject>(core, com::IidOf<IZKEndButtonObject>(), "end-button object",
                                                     "given to the conference toolbar's end button");
    OfferHostMemberListObjects(core);
    OfferRoundFrame(core);
    OfferWhiteBoardCanvas(core);
    OfferAnnotationObject(core);
    OfferHostWebBrowser(core);
}

}  // namespace host
