#include "base/CoreUtil.h"

#include "IConfChoresMgr.h"
#include "IConfDiscEntry.h"
#include "IConfMsgRouteMgr.h"
#include "IConfEntryServiceMgr.h"
#include "IConfRelationAdapterMgr.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "ReportExt.h"
#include "base/KeepConnected.h"
#include "calyx/AVServices.h"
#include "calyx/ConfAVGLogic.h"
#include "calyx/KeepConnected.h"
#include "calyx/PluginCore.h"
#include "hearth/JMBSTR.h"
#include "hearth/StringTable.h"
#include "keelson/CsProtoSender.h"
#include "keelson/CscConfig.h"
#include "keelson/HrServices.h"
#include "keelson/DiscussMgr.h"
#include "keelson/DiscussRemarkMgr.h"
#include "keelson/GroupVideoService.h"
#include "keelson/LinkService.h"
#include "keelson/UserSettings.h"
#include "tiller/ChatSessionService.h"
#include "zk/MsgBoxEx.h"

namespace {

CJMComPtr<IJMCore> PluginCore() {
    CJMComPtr<IJMCore> spCore;
    AVCommon::API::GetPluginCore(&spCore);
    return spCore;
}

// The class id of the host's command bag.
FOLIO_DEFINE_GUID(CLSID_CoreData, "{2C3F29CA-F983-4897-A545-2221773BC5A6}");

template <class I>
BOOL GetServiceOf(CJMComPtr<I>& spService) {
    return Util::Core::GetService(com::IidOf<I>(), spService.ppv());
}

template <class I>
BOOL CreateHostObject(REFCLSID clsid, CJMComPtr<I>& spObject) {
    // The host's typed classes answer their class id as the id of the interface they give.
    return Util::Core::CreateObject(clsid, clsid, spObject.ppv());
}

}  // namespace

namespace Util::Core {

BOOL CreateObject(REFCLSID clsid, REFIID riid, void** out) {
    CJMComPtr<IJMCore> spCore = PluginCore();
    if (!spCore) return FALSE;
    return SUCCEEDED(spCore->CreateObject(clsid, riid, out)) ? TRUE : FALSE;
}

BOOL GetService(REFGUID id, void** out) {
    CJMComPtr<IJMCore> spCore = PluginCore();
    if (!spCore) return FALSE;
    return SUCCEEDED(spCore->GetService(id, out)) ? TRUE : FALSE;
}

std::vector<CJMComPtr<IJMExtensionEntry>> GetExtensionEntries(REFIID point) {
    std::vector<CJMComPtr<IJMExtensionEntry>> entries;
    CJMComPtr<IUnknown> spUnknown;
    if (!CoreGetExtensionPoint(point, &spUnknown) || !spUnknown) return entries;
    CJMComPtr<IJMExtensionPoint> spPoint = com::QueryTo<IJMExtensionPoint>(spUnknown.p());
    if (!spPoint) return entries;
    DWORD dwCount = 0;
    if (FAILED(spPoint->GetEntryCount(&dwCount))) return entries;
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMExtensionEntry> spEntry;
        if (SUCCEEDED(spPoint->GetEntry(i, &spEntry)) && spEntry) entries.push_back(spEntry);
    }
    return entries;
}

void MethodNameOfCall(LPCWSTR pszCallText, wchar_t (&szName)[kMethodNameChars]) {
    int n = 0;
    if (pszCallText != nullptr)
        for (; n < kMethodNameChars - 1 && pszCallText[n] != L'\0' && pszCallText[n] != L'('; ++n)
            szName[n] = pszCallText[n];
    szName[n] = L'\0';
}

void SendReport(LPCWSTR pszReportId) { FOLIO_BROADCAST(IReportExt, OnReport(pszReportId)); }

}  // namespace Util::Core

BOOL CoreQueryComponent(REFGUID id, void** out) {
    CJMComPtr<IJMCore> spCore = PluginCore();
    if (!spCore) return FALSE;
    return SUCCEEDED(spCore->QueryComponent(id, out)) ? TRUE : FALSE;
}

BOOL CoreGetExtensionPoint(REFIID point, IUnknown** out) {
    CJMComPtr<IJMCore> spCore = PluginCore();
    if (!spCore) return FALSE;
    return SUCCEEDED(spCore->GetExtensionPoint(point, out)) ? TRUE : FALSE;
}

BOOL CoreRegisterExtension(REFIID point, IJMData* pMatch, IUnknown* pListener) {
    return CoreRegisterExtension(point, GUID_NULL, pMatch, pListener);
}

BOOL CoreRegisterExtension(REFIID point, REFGUID key, IJMData* pMatch, IUnknown* pListener) {
    CJMComPtr<IJMCore> spCore = PluginCore();
    if (!spCore) return FALSE;
    return SUCCEEDED(spCore->RegisterExtension(point, key, pMatch, pListener)) ? TRUE : FALSE;
}

BOOL CoreUnregisterExtension(REFIID point, IUnknown* pListener) {
    CJMComPtr<IJMCore> spCore = PluginCore();
    if (!spCore) return FALSE;
    return SUCCEEDED(spCore->UnregisterExtension(point, pListener)) ? TRUE : FALSE;
}

BOOL CoreUpdateExtensionItem(REFIID point, REFGUID item, BSTR target, IJMData* pData) {
    CJMComPtr<IJMCore> spCore = PluginCore();
    if (!spCore) return FALSE;
    return SUCCEEDED(spCore->UpdateExtensionItem(point, item, target, pData)) ? TRUE : FALSE;
}

CJMStringW CoreGetPluginName() {
    CJMComPtr<IJMCore> spCore = PluginCore();
    if (!spCore) return CJMStringW();
    CJMBSTR bsName;
    if (FAILED(spCore->GetPluginName(&bsName)) || bsName.m_str == nullptr) return CJMStringW();
    return CJMStringW(bsName.m_str, static_cast<int>(bsName.Length()));
}

CJMStringW LoadPluginString(LPCWSTR pszId) { return JMLoadString(pszId, CoreGetPluginName()); }

BOOL GetConfService(CJMComPtr<IConfService>& spService) { return GetServiceOf(spService); }

BOOL QueryConfService(CJMComPtr<IConfService>& spService) {
    return CoreQueryComponent(com::IidOf<IConfService>(), spService.ppv());
}

BOOL GetConfChoresMgr(CJMComPtr<IConfChoresMgr>& spService) { return GetServiceOf(spService); }
BOOL GetConfRelationAdapterMgr(CJMComPtr<IConfRelationAdapterMgr>& spService) { return GetServiceOf(spService); }
BOOL GetLinkUrlService(CJMComPtr<ILinkUrlService>& spService) { return GetServiceOf(spService); }
BOOL GetLinkRouteMgr(CJMComPtr<ILinkRouteMgr>& spService) { return GetServiceOf(spService); }
BOOL GetGroupVideoService(CJMComPtr<IGroupVideoService>& spService) { return GetServiceOf(spService); }
BOOL GetStartSessionHookService(CJMComPtr<IStartSessionHookService>& spService) { return GetServiceOf(spService); }
BOOL GetAutoRefuseService(CJMComPtr<IAutoRefuseService>& spService) { return GetServiceOf(spService); }
BOOL GetKeepConnectedService(CJMComPtr<IKeepConnectedService>& spService) { return GetServiceOf(spService); }
BOOL GetRegistryService(CJMComPtr<IRegistryService>& spService) { return GetServiceOf(spService); }
BOOL GetAVMutexService(CJMComPtr<IAVMutexService>& spService) { return GetServiceOf(spService); }
BOOL GetCsProtoSender(CJMComPtr<ICsProtoSender>& spService) { return GetServiceOf(spService); }
BOOL GetDiscussMgr(CJMComPtr<IDiscussMgr>& spService) { return GetServiceOf(spService); }
BOOL GetDiscussRemarkMgr(CJMComPtr<IDiscussRemarkMgr>& spService) { return GetServiceOf(spService); }
BOOL GetTwinAccountService(CJMComPtr<ITwinAccountService>& spService) { return GetServiceOf(spService); }
BOOL GetBuddyAVStateService(CJMComPtr<IBuddyAVStateService>& spService) { return GetServiceOf(spService); }
BOOL GetConfMsgRouteMgr(CJMComPtr<IConfMsgRouteMgr>& spService) { return GetServiceOf(spService); }
BOOL GetConfDiscEntry(CJMComPtr<IConfDiscEntry>& spService) { return GetServiceOf(spService); }
BOOL GetCscConfigMgr(CJMComPtr<ICscConfigMgr>& spService) { return GetServiceOf(spService); }
BOOL GetChatSessionService(CJMComPtr<IChatSessionService>& spService) { return GetServiceOf(spService); }
BOOL GetConfEntryServiceMgr(CJMComPtr<IConfEntryServiceMgr>& spService) { return GetServiceOf(spService); }
BOOL GetHrNoticeService(CJMComPtr<IHrNoticeService>& spService) { return GetServiceOf(spService); }
BOOL GetSessionTraceService(CJMComPtr<ISessionTraceService>& spService) { return GetServiceOf(spService); }

BOOL CreateMsgBoxEx(CJMComPtr<IJMMsgBoxEx>& spMsgBox) {
    return CreateHostObject(com::IidOf<IJMMsgBoxEx>(), spMsgBox);
}

BOOL CreateCoreData(CJMComPtr<IJMData>& spData) { return CreateHostObject(CLSID_CoreData, spData); }

DWORD QueryAutoRefuseSetting(DWORD dwNumber) {
    CJMComPtr<IAutoRefuseService> spService;
    if (!GetAutoRefuseService(spService) || !spService) return 0;
    DWORD dwValue = 0;
    if (FAILED(spService->GetSetting(dwNumber, &dwValue))) return 0;
    return dwValue;
}

Calyx::CKeepConnected* CKeepConnected::GetInstance() {
    CJMComPtr<IKeepConnectedService> spService;
    if (!GetKeepConnectedService(spService) || !spService) return nullptr;
    Calyx::CKeepConnected* pKeepConnected = nullptr;
    if (FAILED(spService->GetKeepConnected(&pKeepConnected))) return nullptr;
    return pKeepConnected;
}

BOOL GetAVUserMgrOfSession(IConfSession* pSession, IAVGUserMgr** ppUserMgr) {
    if (pSession == nullptr || ppUserMgr == nullptr) return FALSE;
    CJMComPtr<IUnknown> spLogic;
    if (FAILED(pSession->GetLogic(com::IidOf<IConfAVGLogic>(), &spLogic)) || !spLogic) return FALSE;
    CJMComPtr<IConfAVGLogic> spAVLogic = com::QueryTo<IConfAVGLogic>(spLogic.p());
    if (!spAVLogic) return FALSE;
    CJMComPtr<IAVGContext> spContext;
    if (FAILED(spAVLogic->GetAVContext(&spContext)) || !spContext) return FALSE;
    CJMComPtr<IAVGUserMgr> spUserMgr;
    if (FAILED(spContext->GetUserMgr(&spUserMgr)) || !spUserMgr) return FALSE;
    *ppUserMgr = spUserMgr.Detach();
    return TRUE;
}
