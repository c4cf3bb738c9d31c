// CCFBuddySidebarExtEntry: the invitation panel of a one-to-one chat's sidebar. It keeps the
// buddies' pending invitations, answers the sidebar's questions (is there a panel, its title,
// the panel with an accept and a refuse button, an icon and a short text), handles the two
// buttons, asks before a chat window with a pending invitation closes and shows no panel for an
// invitation that joins by itself. Created at the audio/video plug-in level, which hands its
// element extension to the sidebar and its invitation listener to the routing. UI thread only.
#pragma once

#include <map>

#include "base/ZKEventListenerHelper.h"
#include "base/adapters/ConfMsgRouteExt.h"
#include "base/adapters/JMContactIMStatusEvtExt.h"
#include "base/adapters/YKChatFrameExt.h"
#include "base/adapters/ZKListeners.h"
#include "calyx/AVExtensionEntry.h"
#include "com/ComObject.h"

FOLIO_DEFINE_GUID(CLSID_CFBuddySidebarExtEntry, "{A6BDB28C-7C76-4F5D-ACF7-C7F13A8B582D}");

struct ICFBuddySidebarExtEntry : IAVExtensionEntry {};
FOLIO_DECLARE_IID(ICFBuddySidebarExtEntry, "{2B90E6D4-51C8-4A37-8E0F-D7A31C64B925}");

class CCFBuddySidebarExtEntry : public com::CComObjectRootEx, public ICFBuddySidebarExtEntry {
public:
    CCFBuddySidebarExtEntry();
    ~CCFBuddySidebarExtEntry();
    CCFBuddySidebarExtEntry(const CCFBuddySidebarExtEntry&) = delete;
    CCFBuddySidebarExtEntry& operator=(const CCFBuddySidebarExtEntry&) = delete;

    FOLIO_COM_MAP(CCFBuddySidebarExtEntry, ICFBuddySidebarExtEntry, com::Via<IAVExtensionEntry, ICFBuddySidebarExtEntry>)

    // The element extension for the sidebar point, the invitation listener for the invitation
    // point; E_NOINTERFACE for any other.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    // The sidebar's questions.
    HRESULT GetProperties(REFGUID item, BSTR target, IJMData* pData, IJMData** ppProperties);
    HRESULT GetControl(REFGUID item, BSTR target, IJMData* pData, IZKElement* pParent, IZKControl** ppControl);
    HRESULT OnItemEvent(REFGUID item, LONG nEvent, IJMData* pData, IJMData* pQuery);

    HRESULT OnInviteEvt(DWORD dwUin, int nChatType, int eEvt, IJMData* pData);
    HRESULT OnChatFrameEvent(DWORD dwUin, INT nEvent, IJMData* pData);
    // Before a chat window closes: with a pending invitation, FALSE without the ask flag (the
    // user's word is needed), the user's answer with it; left as it was otherwise.
    HRESULT OnComfirmCanCloseCF(DWORD dwUin, IJMData* pData, BOOL bAsk, BOOL* pbCanClose);
    HRESULT OnContactIMStatusEvt(int nType, DWORD dwUin, IJMData* pData);

    // TRUE while the buddy has a pending invitation.
    BOOL HasInvite(DWORD dwUin) const { return m_invites.count(dwUin) != 0 ? TRUE : FALSE; }

private:
    HRESULT OnAcceptClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnRefuseClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    // The account a clicked button carries; 0 unless the click is a button's with a parameter.
    static DWORD ClickedUin(IZKElement* pElement, IJMData* pParam);
    void RemoveInvite(DWORD dwUin);
    void EndInvite(DWORD dwUin);

    CZKElementExtPtr<CCFBuddySidebarExtEntry> m_spElementExt{this};
    CJMContactIMStatusEvtExtPtr<CCFBuddySidebarExtEntry> m_spContactStatusExt{this};
    CZKEventListenerHelper<CCFBuddySidebarExtEntry> m_listenerHelper{this};
    CConfMsgRouteExtPtr<CCFBuddySidebarExtEntry> m_spInviteExt{this};
    CYKChatFrameExtPtr<CCFBuddySidebarExtEntry> m_spChatFrameExt{this};
    std::map<DWORD, CJMComPtr<IJMData>> m_invites;
};
