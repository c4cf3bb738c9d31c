// Stand-ins for the conference service, its sessions, room records and relation adapters:
// every slot answers E_NOTIMPL (IsClosing FALSE); a test derives and overrides what it needs.
#pragma once

#include "IConfAdapterLogic.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "com/ComObject.h"

namespace folio::test {

// E_NOTIMPL is a failure code, so a caller that tests with FAILED takes its error path at each
// slot a test leaves alone. Out parameters are not written: a caller that ignores the result goes
// on with whatever its variable held before. An override that returns S_OK therefore has to fill
// them.
class CConfServiceStub : public com::CComObjectRootEx, public com::IDispatchImpl<IConfService> {
public:
    // Via names IConfService as the base through which IJMComponent and IDispatch are reached, so
    // a query for either ends at the same part of the object as one for IConfService.
    FOLIO_COM_MAP(CConfServiceStub, IConfService, com::Via<IJMComponent, IConfService>, com::Via<IDispatch, IConfService>)
    HRESULT STDMETHODCALLTYPE Initialize() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Call(DWORD, LONG, LONG, IJMData*, BOOL) override { return E_NOTIMPL; }
    // The running checks leave the BOOL alone. A caller that starts from FALSE and ignores the
    // HRESULT sees nothing running; one that starts from TRUE sees the opposite.
    HRESULT STDMETHODCALLTYPE IsAnySessionRunning(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsSessionRunning(DWORD, LONG, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsBuddySessionRunning(DWORD, BOOL*) override { return E_NOTIMPL; }
    // Shows no prompt and checks nothing. A test of code that goes on only after success has to
    // override this.
    HRESULT STDMETHODCALLTYPE CheckMutexAndPrompt(BOOL, tagConfSessionID, DWORD) override { return E_NOTIMPL; }
    // An override that hands out a session must add a reference for the caller, as COM asks for
    // interface out parameters. The same holds for CreateSession, GetSession and the room record
    // getters below.
    HRESULT STDMETHODCALLTYPE StartSession(tagConfSessionID, DWORD, IConfSession**, IJMData*, CConfParam*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateSession(DWORD, LONG, IConfSession**, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSession(DWORD, LONG, IConfSession**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CloseSession(tagConfSessionID, LONG, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE KickoutEverybody(tagConfSessionID, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRoomInfo(DWORD, LONG, IConfRoomInfo**, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindRoomInfo(DWORD, LONG, IConfRoomInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveRoomInfo(DWORD, LONG, IConfRoomInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SendEmbedCmd(WORD, tagConfSessionID, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InviteSessionUsers(tagConfSessionID, IJMArray*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE WriteRoomDestroyTips(tagConfSessionID, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE MarkRoom(DWORD, LONG, DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsMarkedRoom(DWORD, LONG, BOOL*) override { return E_NOTIMPL; }
};

// Keeps no state, so setters and getters fail independently and Start or Close does not change
// what IsClosing says. A fake that needs a value to come back after it was set adds a field and
// overrides both sides.
class CConfSessionStub : public com::CComObjectRootEx, public com::IDispatchImpl<IConfSession> {
public:
    FOLIO_COM_MAP(CConfSessionStub, IConfSession, com::Via<IDispatch, IConfSession>)
    HRESULT STDMETHODCALLTYPE Start(LONG, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Close(LONG, DWORD) override { return E_NOTIMPL; }
    // A derived session that stores its adapter has a cycle to break here: a CFakeAdapterLogic
    // with bKeepParams set holds the session through its bag until Uninitialize, and the two would
    // keep each other alive.
    HRESULT STDMETHODCALLTYPE ReleaseAdapterLogic() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRoomInfo(IConfRoomInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRoomRequestFlag(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSessionState(DWORD*) override { return E_NOTIMPL; }
    // The state goes in as a LONG and comes out as a DWORD. In an override that stores it, -1
    // would read back as 4294967295. ChangeStartType and GetStartType differ in the same way.
    HRESULT STDMETHODCALLTYPE SetSessionState(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetStartType(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ChangeStartType(LONG, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetControl(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE PostEvent73(IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FireEvent(LONG, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryEvent(LONG, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindLogic(REFGUID, IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetLogic(REFGUID, IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAdapterLogic(IConfAdapterLogic**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveLogic(REFGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FireEvent15() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetLastStep(LONG*, LONG*) override { return E_NOTIMPL; }
    // Returns a BOOL, not an HRESULT, so it cannot answer E_NOTIMPL: that value is non-zero and
    // would read as TRUE, making each stub session look as if it were closing.
    BOOL STDMETHODCALLTYPE IsClosing() override { return FALSE; }
    HRESULT STDMETHODCALLTYPE GetInterfaceServerInfo(DWORD*, tagInterfaceServer**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetStartTime(DWORD*) override { return E_NOTIMPL; }
    // A BSTR passed in stays the caller's, so an override that keeps the path must copy it. This
    // applies to put_FilePath of the room record too.
    HRESULT STDMETHODCALLTYPE SetFilePath(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetChooseMonitor(DWORD) override { return E_NOTIMPL; }
};

// A property put here is not remembered: the put_ call fails, and so does the matching get_, which
// leaves its target as it was. Override them in pairs when the code under test writes a value and
// reads it again.
class CConfRoomInfoStub : public com::CComObjectRootEx, public com::IDispatchImpl<IConfRoomInfo> {
public:
    FOLIO_COM_MAP(CConfRoomInfoStub, IConfRoomInfo, com::Via<IDispatch, IConfRoomInfo>)
    HRESULT STDMETHODCALLTYPE get_SessionID(tagConfSessionID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Uin(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_SessionType(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ChatType(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_RoomID(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_RoomID(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_CreateTime(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CreateTime(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Attr1(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Attr1(DWORD*) override { return E_NOTIMPL; }
    // An override that keeps the object needs its own reference, for example in a CJMComPtr
    // member, and get_AttrObject then adds another for its caller.
    HRESULT STDMETHODCALLTYPE put_AttrObject(IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_AttrObject(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_RoomType(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_RoomType(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SaveAppInfo(IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SaveAppInfoFrom0x95(IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UpdateAppInfo(IAVGSession*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ResetAppInfo() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_AppType(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_UserCount(DWORD*) override { return E_NOTIMPL; }
    // The caller frees a BSTR it receives, so an override returns a fresh allocation each time,
    // not a literal or a string it still owns.
    HRESULT STDMETHODCALLTYPE get_BriefText(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsOnlySelfInRoom(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsAppInfoValid(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Attr2(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Attr2(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_FilePath(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_FilePath(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ChooseMonitor(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ChooseMonitor(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ShareType(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ResetShareParams() override { return E_NOTIMPL; }
    // Four 32-bit values go in while get_AttrQuad gives two 64-bit ones, 128 bits either way. An
    // override that packs them must widen to ULONGLONG before shifting, since shifting a 32-bit
    // value by 32 is undefined.
    HRESULT STDMETHODCALLTYPE put_AttrQuad(DWORD, DWORD, DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_AttrQuad(ULONGLONG*, ULONGLONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Attr3(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Attr3(DWORD*) override { return E_NOTIMPL; }
};

// Base of CFakeAdapterLogic, which replaces RequestRoom and Uninitialize; its other adapter calls
// end in the answers below. Unlike the stubs above, it derives from its interface directly,
// without IDispatchImpl.
class CConfAdapterLogicStub : public com::CComObjectRootEx, public IConfAdapterLogic {
public:
    // CFakeAdapterLogic adds no interface and declares no map of its own, so it relies on this
    // one.
    FOLIO_COM_MAP(CConfAdapterLogicStub, IConfAdapterLogic)
    HRESULT STDMETHODCALLTYPE Reserved() override { return E_NOTIMPL; }
    // CFakeRelationAdapterMgr fills in its adapter's fields directly and does not call this, so a
    // fake adapter is ready for use even though Initialize fails.
    HRESULT STDMETHODCALLTYPE Initialize(DWORD, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetChatFrameWin(IZKWin**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMainHWnd(HWND*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InviteUsers(CInviteInfo*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnAddMember(tagLastConfStatus*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UpdateAVPanel() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SelectSidebarConfTab() override { return E_NOTIMPL; }
    // The names, mutex texts and flags a test puts into CFakeRelationAdapterMgr are answered by
    // the manager alone. Asking the adapter through GetDisplayName, GetMutexText or GetFlag does
    // not look there.
    HRESULT STDMETHODCALLTYPE GetDisplayName(CJMStringW*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMutexText(CJMStringW*, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetWaitingText(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMemberList(IJMArray**) override { return E_NOTIMPL; }
    // Gives the same answer as a CFakeAdapterLogic whose script has its default settings.
    HRESULT STDMETHODCALLTYPE RequestRoom(AppCs0x01_0x02::CCsJob*, DWORD, IJMCallbackKey*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOneToOneFlag(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOneToOneFlag2(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTopbarExtId(GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetFlag(int, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HideInfoTabBtn(BOOL, IZKElement*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowQuickbarExt(BOOL, IZKElement*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowRelationPanels(BOOL, IZKElement*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE WrapSidebarLogic(IZKElement*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateGoBackBtn(IZKElement*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateSpecialLogic(IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindSession() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AttachMemberList(IZKElement*, IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowIndWndMemberList(BOOL, DWORD, IZKElement*, IUnknown*) override { return E_NOTIMPL; }
    // Releases nothing, so a derived adapter that keeps its creation bag has to drop it in its own
    // override.
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return E_NOTIMPL; }
};

}  // namespace folio::test
