// Access to the host's plug-in core: one wrapper per core operation, typed getters of host
// services, extension listing and the broadcast by method name.
//
// Every wrapper obtains the core, calls one operation, releases the core and returns TRUE
// exactly when the core was there and the operation succeeded; without a core it returns
// FALSE and leaves the out pointer as the caller preset it. No wrapper logs.
#pragma once

#include <vector>

#include "base/FolioWide.h"
#include "com/ComPtr.h"
#include "hearth/JMCore.h"
#include "hearth/JMString.h"
#include "keelson/TwinAccountService.h"

struct IConfService;
struct IConfSession;
struct IConfChoresMgr;
struct IConfRelationAdapterMgr;
struct ILinkUrlService;
struct ILinkRouteMgr;
struct IGroupVideoService;
struct IStartSessionHookService;
struct IAutoRefuseService;
struct IKeepConnectedService;
struct IRegistryService;
struct IAVMutexService;
struct ICsProtoSender;
struct IDiscussMgr;
struct IDiscussRemarkMgr;
struct IBuddyAVStateService;
struct IJMMsgBoxEx;
struct IAVGUserMgr;
struct IConfMsgRouteMgr;
struct IConfDiscEntry;
struct ICscConfigMgr;
struct IChatSessionService;
struct IConfEntryServiceMgr;
struct IHrNoticeService;
struct ISessionTraceService;

namespace Util::Core {

BOOL CreateObject(REFCLSID clsid, REFIID riid, void** out);
BOOL GetService(REFGUID id, void** out);

// Decides which extension entries a listing leaves out.
class CExtensionFilter {
public:
    virtual BOOL IsExcluded(IJMExtensionEntry* pEntry) = 0;

protected:
    ~CExtensionFilter() = default;
};

// The entries of the extension point of `point`, in the host's order; empty without a core
// or a point.
std::vector<CJMComPtr<IJMExtensionEntry>> GetExtensionEntries(REFIID point);

// The listeners of extension point I, in the host's order: an entry is skipped when a method
// name is given and it does not implement that method, or when the filter excludes it; an
// entry that gives no listener of I is left out.
template <class I>
std::vector<CJMComPtr<I>> GetExtensions(CExtensionFilter* pFilter, LPCWSTR pszMethod) {
    std::vector<CJMComPtr<I>> listeners;
    for (const CJMComPtr<IJMExtensionEntry>& spEntry : GetExtensionEntries(com::IidOf<I>())) {
        if (pszMethod != nullptr && !spEntry->ImplementsMethod(pszMethod)) continue;
        if (pFilter != nullptr && pFilter->IsExcluded(spEntry)) continue;
        CJMComPtr<I> spListener;
        if (SUCCEEDED(spEntry->GetListener(com::IidOf<I>(), spListener.ppv())) && spListener)
            listeners.push_back(spListener);
    }
    return listeners;
}

// Every method name is shorter than this.
constexpr int kMethodNameChars = 512;

// The method name of a call text: what stands before its first "(" (all of it when there is
// none), cut to fit the buffer.
void MethodNameOfCall(LPCWSTR pszCallText, wchar_t (&szName)[kMethodNameChars]);

}  // namespace Util::Core

BOOL CoreQueryComponent(REFGUID id, void** out);
BOOL CoreGetExtensionPoint(REFIID point, IUnknown** out);
// Registers `pListener` at `point` (key GUID_NULL) with the match data, or none.
BOOL CoreRegisterExtension(REFIID point, IJMData* pMatch, IUnknown* pListener);
// The same under `key`, which also filters the items the host asks the listener for.
BOOL CoreRegisterExtension(REFIID point, REFGUID key, IJMData* pMatch, IUnknown* pListener);
BOOL CoreUnregisterExtension(REFIID point, IUnknown* pListener);
BOOL CoreUpdateExtensionItem(REFIID point, REFGUID item, BSTR target, IJMData* pData);
// Empty without a core.
CJMStringW CoreGetPluginName();
// The user text of a string id in the plug-in's string table (JMLoadString under the
// plug-in's name).
CJMStringW LoadPluginString(LPCWSTR pszId);

// Typed getters of host services (each service is reached by the id of its interface).
BOOL GetConfService(CJMComPtr<IConfService>& spService);
// The conference service only where it exists already (it is not created).
BOOL QueryConfService(CJMComPtr<IConfService>& spService);
BOOL GetConfChoresMgr(CJMComPtr<IConfChoresMgr>& spService);
BOOL GetConfRelationAdapterMgr(CJMComPtr<IConfRelationAdapterMgr>& spService);
BOOL GetLinkUrlService(CJMComPtr<ILinkUrlService>& spService);
BOOL GetLinkRouteMgr(CJMComPtr<ILinkRouteMgr>& spService);
BOOL GetGroupVideoService(CJMComPtr<IGroupVideoService>& spService);
BOOL GetStartSessionHookService(CJMComPtr<IStartSessionHookService>& spService);
BOOL GetAutoRefuseService(CJMComPtr<IAutoRefuseService>& spService);
BOOL GetKeepConnectedService(CJMComPtr<IKeepConnectedService>& spService);
BOOL GetRegistryService(CJMComPtr<IRegistryService>& spService);
BOOL GetAVMutexService(CJMComPtr<IAVMutexService>& spService);
BOOL GetCsProtoSender(CJMComPtr<ICsProtoSender>& spService);
BOOL GetDiscussMgr(CJMComPtr<IDiscussMgr>& spService);
BOOL GetDiscussRemarkMgr(CJMComPtr<IDiscussRemarkMgr>& spService);
BOOL GetTwinAccountService(CJMComPtr<ITwinAccountService>& spService);
BOOL GetBuddyAVStateService(CJMComPtr<IBuddyAVStateService>& spService);
// The invitation routing manager and the discussion chats' conference entry.
BOOL GetConfMsgRouteMgr(CJMComPtr<IConfMsgRouteMgr>& spService);
BOOL GetConfDiscEntry(CJMComPtr<IConfDiscEntry>& spService);
BOOL GetCscConfigMgr(CJMComPtr<ICscConfigMgr>& spService);
BOOL GetChatSessionService(CJMComPtr<IChatSessionService>& spService);
BOOL GetConfEntryServiceMgr(CJMComPtr<IConfEntryServiceMgr>& spService);
BOOL GetHrNoticeService(CJMComPtr<IHrNoticeService>& spService);
BOOL GetSessionTraceService(CJMComPtr<ISessionTraceService>& spService);
// New host objects: the extended message box and an empty command bag.
BOOL CreateMsgBoxEx(CJMComPtr<IJMMsgBoxEx>& spMsgBox);
BOOL CreateCoreData(CJMComPtr<IJMData>& spData);

// The value of the numbered user switch; 0 without the auto-refuse service.
DWORD QueryAutoRefuseSetting(DWORD dwNumber);

// The audio/video user manager of the session's audio/video logic object, with a new
// reference; FALSE when a step gives nothing.
BOOL GetAVUserMgrOfSession(IConfSession* pSession, IAVGUserMgr** ppUserMgr);

// Raises `call`, written as a method call on an I (`OnReport(L"0X8006926")`), on every
// listener of extension point I that implements the method, in the host's order; results
// are not read.
#define FOLIO_BROADCAST(I, call)                                                                       \
    do {                                                                                               \
        wchar_t folioMethodName_[::Util::Core::kMethodNameChars];                                      \
        ::Util::Core::MethodNameOfCall(FOLIO_WIDE(#call), folioMethodName_);                           \
        for (const CJMComPtr<I>& folioListener_ : ::Util::Core::GetExtensions<I>(nullptr, folioMethodName_)) \
            folioListener_->call;                                                                      \
    } while (0)

namespace Util::Core {

// Sends the usage report `pszReportId` (its hexadecimal id text) to every report listener.
void SendReport(LPCWSTR pszReportId);

}  // namespace Util::Core
