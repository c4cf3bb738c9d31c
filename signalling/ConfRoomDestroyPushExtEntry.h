// CConfRoomDestroyPushExtEntry: receives the room-destroyed signal and writes the
// end-of-conference tip into the open buddy chat of that room. Created at the audio/video
// plug-in level; its listener is bound from construction on.
#pragma once

#include "base/adapters/AVGPushExt.h"
#include "calyx/AVExtensionEntry.h"
#include "com/ComObject.h"

FOLIO_DEFINE_GUID(CLSID_ConfRoomDestroyPushExtEntry, "{9870E790-D140-4B1A-ADC2-668C56DFD111}");

struct IConfRoomDestroyPushExtEntry : IAVExtensionEntry {};
FOLIO_DECLARE_IID(IConfRoomDestroyPushExtEntry, "{6C2F8E41-3B7A-4D9C-A15E-2F0B9D4C7E12}");

class CConfRoomDestroyPushExtEntry : public com::CComObjectRootEx, public IConfRoomDestroyPushExtEntry {
public:
    // A signal older than this (regulated time and close time are seconds) is stale.
    static constexpr DWORD kMaxAgeSeconds = 600;

    CConfRoomDestroyPushExtEntry();
    ~CConfRoomDestroyPushExtEntry();
    CConfRoomDestroyPushExtEntry(const CConfRoomDestroyPushExtEntry&) = delete;
    CConfRoomDestroyPushExtEntry& operator=(const CConfRoomDestroyPushExtEntry&) = delete;

    FOLIO_COM_MAP(CConfRoomDestroyPushExtEntry, IConfRoomDestroyPushExtEntry,
                  com::Via<IAVExtensionEntry, IConfRoomDestroyPushExtEntry>)

    // Its listener, whatever point is asked for.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    HRESULT OnRecvData(DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData);

private:
    CAVGRoomDestroyPushExtPtr<CConfRoomDestroyPushExtEntry> m_spRoomDestroy{this};
};
