// CCFBuddyRefusePushExtEntry: a buddy refused the one-to-one call the user started. The
// server's embedded command (type 3) closes the user's buddy session that still waits for that
// buddy and writes the refusal tip into the buddy's chat; a push for another account, from an
// account past 32 bits or about no waiting call is logged and dropped. Created at the
// audio/video plug-in level; its listener is bound from construction on. UI thread only.
#pragma once

#include "base/adapters/AVGPushExt.h"
#include "calyx/AVExtensionEntry.h"
#include "com/ComObject.h"

FOLIO_DEFINE_GUID(CLSID_CFBuddyRefusePushExtEntry, "{C2BA037D-707F-4628-AFB0-8AA485AF1860}");

struct ICFBuddyRefusePushExtEntry : IAVExtensionEntry {};
FOLIO_DECLARE_IID(ICFBuddyRefusePushExtEntry, "{8E51C3A0-47B2-4D1E-9F60-2A7C5B9D0E43}");

class CCFBuddyRefusePushExtEntry : public com::CComObjectRootEx, public ICFBuddyRefusePushExtEntry {
public:
    CCFBuddyRefusePushExtEntry();
    ~CCFBuddyRefusePushExtEntry();
    CCFBuddyRefusePushExtEntry(const CCFBuddyRefusePushExtEntry&) = delete;
    CCFBuddyRefusePushExtEntry& operator=(const CCFBuddyRefusePushExtEntry&) = delete;

    FOLIO_COM_MAP(CCFBuddyRefusePushExtEntry, ICFBuddyRefusePushExtEntry,
                  com::Via<IAVExtensionEntry, ICFBuddyRefusePushExtEntry>)

    // Its listener, whatever point is asked for.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    HRESULT OnRecvData(DWORD dwEmbedCmdType, DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData);

    // TRUE while the user's buddy session with dwUin waits for the buddy's answer: states 1 to
    // 4, or 5 while the invitation awaits its answer.
    static BOOL IsCallWaitingForPeer(DWORD dwUin);

private:
    CAVGEmbedCmdPushExtPtr<CCFBuddyRefusePushExtEntry> m_spEmbedCmdPush{this};
};
