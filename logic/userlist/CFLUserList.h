// CCFLUserList: the session's member list. It keeps the engine's member records from the user
// events, tracks who shares and raises the sharer-changed event, remembers when each member
// joined and who speaks, hands phone members to the phone-participant manager, closes a
// one-to-one conference when the other member leaves, and publishes the joined users to the
// listeners of IConfJoinedUserInfoExt. On the panel's creation it attaches the member-state
// logic to the panel.
#pragma once

#include <map>

#include "ConfLogic.h"
#include "ConfWindowCtrl.h"
#include "IConfJoinedUserInfoExt.h"
#include "base/adapters/ConfJoinedUserInfoExt.h"
#include "calyx/AVGUserInfo.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "TConfBaseLogic.h"

class CCFLUserList : public com::CComObjectRootEx,
                     public TConfBaseLogic<IConfUserListLogic>,
                     public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLUserList, IConfUserListLogic, com::Via<IConfBaseLogic, IConfUserListLogic>,
                  com::Via<IDispatch, IConfUserListLogic>, IProvideClassInfo)

    CCFLUserList();
    ~CCFLUserList();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE GetSharer(ULONGLONG* pu64Uin, DWORD* pdwKind) override;
    HRESULT STDMETHODCALLTYPE Reserved(DWORD, DWORD) override { return S_OK; }

    // The list last published.
    const ConfJoinedUserList& JoinedUsers() const { return m_joinedUsers; }

private:
    HRESULT HandleEvt_OnUserInfoChange(IJMData* pData);
    HRESULT HandleEvt_OnUserUpdate19(IJMData* pData);
    HRESULT HandleEvt_OnUserAudioStateChange(IJMData* pData);
    HRESULT HandleEvt_OnRoomConnStateChanged(IJMData* pData);
    HRESULT HandleEvt_OnMainPanelBeCreated();
    HRESULT HandleEvt_OnShareCtrlEvent(IJMData* pData);
    HRESULT HandleEvt_StopCurrentShare(IJMData* pData);
    HRESULT HandleEvt_OnUserUin83(IJMData* pData);
    HRESULT HandleEvt_OnSessionEnded();

    HRESULT OnGetConfJoinedUserList(tagConfSessionID csid, ConfJoinedUserList* pList);

    void SetSharer(ULONGLONG u64Uin, DWORD dwKind);
    void OnConfJoinedUserListChanged();
    HRESULT InitUsrList();
    void UpdateTopFrame();
    void AddPhoneMember(const tagAVGUserInfo& info);
    void AddBareMember(ULONGLONG u64Uin);
    void ClearMembers();
    void EndConnection();

    ULONGLONG uLastShareUin = 0;
    DWORD m_dwShareKind = 0;
    CConfJoinedUserInfoExtPtr<CCFLUserList> m_spJoinedUserExt{this};
    bool m_bJoinedUserExtRegistered = false;
    std::map<ULONGLONG, tagAVGUserInfo*> m_members;  // a reference held on each
    ConfJoinedUserList m_joinedUsers;
    std::map<ULONGLONG, DWORD> m_joinTicks;
    std::map<ULONGLONG, DWORD> m_speaking;
    BOOL m_bFirstList = TRUE;
    CJMComPtr<ICFMemStateLogic> m_spMemStateLogic;
};

FOLIO_DEFINE_GUID(CLSID_CFLUserList, "{E4711C2B-0CB0-4902-A919-DBC89E29E007}");
