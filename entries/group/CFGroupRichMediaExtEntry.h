// CCFGroupRichMediaExtEntry: the invitation card of a group chat. When a conference starts in
// a group it has the host's group-application service write a card into the chat (at once,
// or right after the host wrote the invitation message), joins the conference when the card
// is clicked and ends the card when the group's room empties. Created once per process at
// the audio/video plug-in level; UI thread only.
#pragma once

#include <map>
#include <memory>

#include "base/adapters/ConfRoomInfoExt.h"
#include "calyx/AVExtensionEntry.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "entries/group/CFGroupRichMediaAdapters.h"
#include "hearth/JMString.h"

FOLIO_DEFINE_GUID(CLSID_CFGroupRichMediaExtEntry, "{2E467929-A226-4753-9933-7C226A99FF39}");

struct ICFGroupRichMediaExtEntry : IAVExtensionEntry {};
FOLIO_DECLARE_IID(ICFGroupRichMediaExtEntry, "{E53FC077-C686-45B2-A12A-90B5ABE6AE1E}");

class CCFGroupRichMediaExtEntry : public com::CComObjectRootEx,
                                  public ICFGroupRichMediaExtEntry,
                                  public com::IProvideClassInfoImpl<> {
public:
    // Binds the adapters and registers the click, room and message-written listeners.
    CCFGroupRichMediaExtEntry();
    ~CCFGroupRichMediaExtEntry();
    CCFGroupRichMediaExtEntry(const CCFGroupRichMediaExtEntry&) = delete;
    CCFGroupRichMediaExtEntry& operator=(const CCFGroupRichMediaExtEntry&) = delete;

    FOLIO_COM_MAP(CCFGroupRichMediaExtEntry, ICFGroupRichMediaExtEntry,
                  com::Via<IAVExtensionEntry, ICFGroupRichMediaExtEntry>, IProvideClassInfo)

    // The invitation listener for IConfMsgRouteExt; E_NOINTERFACE for any other point.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    // For the tests: the group's invitation flag (-1 without one) and whether a card waits.
    int InviteFlag(DWORD dwGroupUin) const;
    bool HasPendingCard(DWORD dwGroupUin) const { return m_mapPendingCards.count(dwGroupUin) != 0; }

private:
    // A card waiting for the host's invitation message.
    struct PendingCard {
        DWORD dwCreateTick = 0;
        DWORD dwGroupUin = 0;
        int nChatType = 0;
        DWORD dwInviteUin = 0;
        CJMStringW strTitle;
        CJMStringW strIcon;
        CJMComPtr<IJMData> spCardData;
    };

    HRESULT OnInviteEvt(DWORD dwUin, int nChatType, int eEvt, IJMData* pEvtData);
    HRESULT OnRichMediaMsgCtrlClick(DWORD dwUin, int nChatType, IJMData* pBizData);
    HRESULT OnAppInfoUpdate(tagConfSessionID sessionID, IConfRoomInfo* pRoomInfo);
    HRESULT onAfterWriteMsg(DWORD dwValue, DWORD dwUin, int nChatType);

    CConfMsgRouteExtPtr<CCFGroupRichMediaExtEntry> m_spInviteExt{this};
    CRichMediaMsgCtrlExtPtr<CCFGroupRichMediaExtEntry> m_spClickExt{this};
    CConfRoomInfoExtPtr<CCFGroupRichMediaExtEntry> m_spRoomInfoExt{this};
    std::map<DWORD, DWORD> m_mapInviteFlags;
    CAppMoreMsgItemEventExtPtr<CCFGroupRichMediaExtEntry> m_spMsgWrittenExt{this};
    std::map<DWORD, std::unique_ptr<PendingCard>> m_mapPendingCards;
};
