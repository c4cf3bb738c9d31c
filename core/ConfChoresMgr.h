// CConfChoresMgr: remembers, per buddy, what the last conference with that buddy was doing,
// so that one re-established right after it ended can restore it; a record read with the
// time check counts only for 15 seconds after it was stored. Also answers the application
// and share type of a chat's room. UI thread only.
#pragma once

#include <map>

#include "IConfChoresMgr.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"

FOLIO_DEFINE_GUID(CLSID_ConfChoresMgr, "{42E6B274-9A96-4AA4-9805-DEC4A402E162}");

class CConfChoresMgr : public com::CComObjectRootEx,
                       public com::IDispatchImpl<IJMExtensionProvider>,
                       public IConfChoresMgr,
                       public com::IProvideClassInfoImpl<> {
public:
    // How long a stored record counts when read with the time check, in seconds.
    static constexpr DWORD kValidSeconds = 15;

    CConfChoresMgr() = default;
    CConfChoresMgr(const CConfChoresMgr&) = delete;
    CConfChoresMgr& operator=(const CConfChoresMgr&) = delete;

    FOLIO_COM_MAP(CConfChoresMgr, IJMExtensionProvider, IJMComponent, com::Via<IDispatch, IJMExtensionProvider>,
                  IConfChoresMgr, IProvideClassInfo)

    // IJMComponent: nothing to do.
    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }
    // IJMExtensionProvider: answers no point.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    // IConfChoresMgr
    HRESULT STDMETHODCALLTYPE SetLastConfStatus(DWORD dwUin, int nChatType, const tagLastConfStatus* pStatus) override;
    HRESULT STDMETHODCALLTYPE GetLastConfStatus(DWORD dwUin, int nChatType, tagLastConfStatus* pStatus,
                                                BOOL bCheckTimeValid) override;
    HRESULT STDMETHODCALLTYPE GetRoomAppType(DWORD dwUin, int nChatType, DWORD* pAppType,
                                             DWORD* pShareType) override;

private:
    std::map<DWORD, tagLastConfStatus> m_mapLastConfStatus;
};
