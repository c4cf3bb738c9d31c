// CCFMemStateLogic: the other members who joined the running conference, shown in the video
// info panels attached to it: a row of member items (avatar, name, speaking state) that pages
// one item at a time, a waiting text while nobody else has joined, and a one-line summary
// while a panel sits in the floating toolbar's small mode. The list arrives at the joined-user
// point; the logic keeps it without the own account, ordered (the first sharer, then members
// with video, then without, each newest first). UI thread only.
#pragma once

#include <deque>
#include <vector>

#include "ConfWindowCtrl.h"
#include "IConfJoinedUserInfoExt.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "base/adapters/ConfJoinedUserInfoExt.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMString.h"

class CCFMemStateLogic : public com::CComObjectRootEx,
                         public com::IDispatchImpl<ICFMemStateLogic>,
                         public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFMemStateLogic, ICFMemStateLogic, com::Via<IDispatch, ICFMemStateLogic>, IProvideClassInfo)

    static constexpr const CLSID& kClassId = CLSID_CFMemStateLogic;
    // Panel types: the conference window's top tools frame, the floating toolbar's member panel.
    static constexpr LONG kPanelTopTools = 0;
    static constexpr LONG kPanelFloating = 1;
    static constexpr DWORD kWhite = 0xFFFFFFFF;
    static constexpr DWORD kBlack = 0xFF000000;

    struct InfoPanelEntry {
        CJMComPtr<IZKElement> pPanel;
        LONG nType = 0;
        BOOL bSmallMode = FALSE;
        DWORD dwTextColor = kWhite;
    };

    CCFMemStateLogic();
    ~CCFMemStateLogic();

    // ICFMemStateLogic
    HRESULT STDMETHODCALLTYPE AttachInfoPanel(IZKElement* pPanel, LONG nType, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE SetMemberListData(IUnknown* pData) override;
    HRESULT STDMETHODCALLTYPE SetSessionID(const tagConfSessionID* pcsid) override;

    // The joined-user point's callbacks.
    HRESULT OnConfJoinedUserListChanged(tagConfSessionID csid, const ConfJoinedUserList& list);
    HRESULT OnConfJoinedUserStateChanged(tagConfSessionID csid, const ConfJoinedUserList& list);

    // Framework events and messages of the panels.
    HRESULT OnPanelRemoved(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnPanelBigMode(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnPanelSmallMode(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnForwardClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnBackwardClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnUsersPanelMsg(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                            BOOL* pbHandled);
    HRESULT OnUsersPanelParentMsg(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                                  BOOL* pbHandled);

    // What the logic holds, for its tests.
    const std::deque<tagConfJoinedUserInfo>& Members() const { return m_deqMembers; }
    BOOL SelfSharing() const { return m_bSelfSharing; }
    BOOL OtherSharing() const { return m_bOtherSharing; }
    BOOL ShareDoc() const { return m_bShareDoc; }
    BOOL ShareScreen() const { return m_bShareScreen; }
    const std::vector<InfoPanelEntry>& Panels() const { return m_vecPanels; }

    // The first item paging shows (0 while UsersPanel's bag does not say), the last shown one
    // (the child count when none is shown); -1 for a null element.
    static int GetFirstVisibleIndex(IZKElement* pUsersPanel);
    static int GetLastVisibleIndex(IZKElement* pUsersPanel);
    // The nearest ancestor named "CFVideoInfoPanel"; FALSE when the chain ends.
    static BOOL FindInfoPanelAncestor(IZKElement* pElement, IZKElement** ppPanel);

private:
    void Resort();
    void RefreshAllPanels();
    void SetMode(IZKElement* pPanel, BOOL bSmallMode);
    InfoPanelEntry* EntryOf(IZKElement* pPanel);

    // The displays and the items (CFMemStateLogicItems.cpp).
    void ShowMembers(const InfoPanelEntry& entry);
    void ShowWaitingText(const InfoPanelEntry& entry);
    void ShowSmallModeSummary(IZKElement* pPanel);
    void UpdatePaging(IZKElement* pPanel);
    void FillVideoInfoItem(IZKElement* pItem, const InfoPanelEntry& entry, const tagConfJoinedUserInfo& record);
    static void UpdateItemState(IZKElement* pItem, const tagConfJoinedUserInfo& record);
    static BOOL CreateVideoInfoItem(IZKElement** ppItem);
    // The member's shown name and avatar file by the session's kind; bPstnKind: the key's kind
    // follows the record's phone flag.
    void MemberNameAndHead(const tagConfJoinedUserInfo& record, BOOL bPstnKind, CJMStringW& strName,
                           CJMStringW& strHead) const;
    // The template filled with NAME (and COUNT when given) on "WaitingText", NAME cut once to
    // its first 6 characters and "..." when the text is wider than the element.
    static void SetFittedText(IZKElement* pWaitingText, LPCWSTR pszTemplateId, const CJMStringW& strName,
                              const CJMStringW* pCount);

    std::deque<tagConfJoinedUserInfo> m_deqMembers;
    BOOL m_bSelfSharing = FALSE;
    BOOL m_bOtherSharing = FALSE;
    BOOL m_bShareDoc = FALSE;
    BOOL m_bShareScreen = FALSE;
    std::vector<InfoPanelEntry> m_vecPanels;
    CJMComPtr<IUnknown> m_pMemberListData;
    tagConfSessionID m_csid;
    BOOL m_bRegistered = FALSE;
    CConfJoinedUserInfoExtPtr<CCFMemStateLogic> m_spJoinedUserExt{this};
    CZKMessageListenerHelper<CCFMemStateLogic> m_msgHelper{this};
    CZKEventListenerHelper<CCFMemStateLogic> m_listenerHelper{this};
};
