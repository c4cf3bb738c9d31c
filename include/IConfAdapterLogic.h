// IConfAdapterLogic: what differs between the three chat relations (buddy, discussion,
// group) for one conference session: inviting, names and texts, member lists, the parts of
// the chat window that the conference shows or hides, and the room request.
//
// Container and parent arguments are GUI-framework elements. A null out-parameter gives
// E_INVALIDARG unless a slot says otherwise.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"
#include "win/WinTypes.h"

class CInviteInfo;
struct tagLastConfStatus;
struct IJMCallbackKey;
struct IZKElement;
struct IZKWin;
namespace AppCs0x01_0x02 {
class CCsJob;
}

struct IConfAdapterLogic : IUnknown {
    // Does nothing; S_OK.
    virtual HRESULT STDMETHODCALLTYPE Reserved() = 0;
    // Binds the adapter to the relation's account and keeps the bag (one holding the
    // session under "pConfSession" for a session's own adapter).
    virtual HRESULT STDMETHODCALLTYPE Initialize(DWORD dwUin, IJMData* pParams) = 0;
    // The chat's frame window, opening the chat when needed; E_FAIL when it cannot.
    virtual HRESULT STDMETHODCALLTYPE GetChatFrameWin(IZKWin** ppWin) = 0;
    // The chat session's main window; S_OK also for a null output (nothing written).
    virtual HRESULT STDMETHODCALLTYPE GetMainHWnd(HWND* phWnd) = 0;
    // Sends the invitation; one at a time: S_FALSE while the previous one has no reply.
    virtual HRESULT STDMETHODCALLTYPE InviteUsers(CInviteInfo* pInfo) = 0;
    // The conference toolbar's add-member action, with the current conference status.
    virtual HRESULT STDMETHODCALLTYPE OnAddMember(tagLastConfStatus* pStatus) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateAVPanel() = 0;
    virtual HRESULT STDMETHODCALLTYPE SelectSidebarConfTab() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDisplayName(CJMStringW* pName) = 0;
    // The text naming the running conference in mutual-exclusion prompts.
    virtual HRESULT STDMETHODCALLTYPE GetMutexText(CJMStringW* pText, int eStartType) = 0;
    // The top-toolbar text while the conference waits for the others (output required).
    virtual HRESULT STDMETHODCALLTYPE GetWaitingText(BSTR* pbsText) = 0;
    // The relation's members; E_FAIL when the host cannot give them or there are none.
    virtual HRESULT STDMETHODCALLTYPE GetMemberList(IJMArray** ppList) = 0;
    // Sends the relation's room request through the job; E_INVALIDARG for a null job,
    // negative when not sent. The reply reaches pCallback.
    virtual HRESULT STDMETHODCALLTYPE RequestRoom(AppCs0x01_0x02::CCsJob* pJob, DWORD dwUin,
                                                  IJMCallbackKey* pCallback) = 0;
    // TRUE for the one-to-one relation.
    virtual HRESULT STDMETHODCALLTYPE GetOneToOneFlag(BOOL* pbFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOneToOneFlag2(BOOL* pbFlag) = 0;
    // The id under which the top toolbar places the relation's extension buttons.
    virtual HRESULT STDMETHODCALLTYPE GetTopbarExtId(GUID* pId) = 0;
    // Stored flags 0, 1 and 2 (2: the conference has its own window and outlives the chat
    // window); E_FAIL with the output unchanged for any other index.
    virtual HRESULT STDMETHODCALLTYPE GetFlag(int nIndex, BOOL* pbFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE HideInfoTabBtn(BOOL bHide, IZKElement* pContainer) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowQuickbarExt(BOOL bShow, IZKElement* pContainer) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowRelationPanels(BOOL bShow, IZKElement* pContainer) = 0;
    // Puts the relation's sidebar-logic wrapper around the sidebar's own logic (element
    // required).
    virtual HRESULT STDMETHODCALLTYPE WrapSidebarLogic(IZKElement* pSidebar) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateGoBackBtn(IZKElement* pParent) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateSpecialLogic(IUnknown* pTarget) = 0;
    virtual HRESULT STDMETHODCALLTYPE BindSession() = 0;
    virtual HRESULT STDMETHODCALLTYPE AttachMemberList(IZKElement* pParent, IUnknown* pTarget) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowIndWndMemberList(BOOL bCreate, DWORD dwKey, IZKElement* pParent,
                                                           IUnknown* pArg) = 0;
    // Releases what the adapter holds for its session; called by the session's close.
    virtual HRESULT STDMETHODCALLTYPE Uninitialize() = 0;
};
FOLIO_DECLARE_IID(IConfAdapterLogic, "{A8842FF4-D0D1-40A9-9193-A9FDAD56300A}");
