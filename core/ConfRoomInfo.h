// CConfRoomInfo: the room record of one conference session.
//
// Three sources fill its application information: a server bag (SaveAppInfo), the short form
// with at most two members (SaveAppInfoFrom0x95) and the live member list of the audio/video
// session (UpdateAppInfo). Every save tells each IConfRoomInfoExt listener, in the host's
// order; a save that changes the application type or the user count also raises the
// conference status update. Listeners may call back into the record and see what the save
// stored. UI thread only; no lock.
#pragma once

#include <vector>

#include "IConfRoomInfo.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "core/ConfRoomMember.h"
#include "hearth/JMString.h"

class CConfRoomInfo : public com::CComObjectRootEx,
                      public com::IDispatchImpl<IConfRoomInfo>,
                      public com::IProvideClassInfoImpl<>,
                      public IConfRoomInfoInit {
public:
    CConfRoomInfo();
    ~CConfRoomInfo();
    CConfRoomInfo(const CConfRoomInfo&) = delete;
    CConfRoomInfo& operator=(const CConfRoomInfo&) = delete;

    FOLIO_COM_MAP(CConfRoomInfo, IConfRoomInfo, com::Via<IDispatch, IConfRoomInfo>, IProvideClassInfo,
                  IConfRoomInfoInit)

    // Set once by the conference service right after creation.
    HRESULT STDMETHODCALLTYPE SetSessionID(DWORD dwUin, DWORD dwType) override;

    // IConfRoomInfo
    HRESULT STDMETHODCALLTYPE get_SessionID(tagConfSessionID* pSessionID) override;
    HRESULT STDMETHODCALLTYPE get_Uin(DWORD* pdwUin) override;
    HRESULT STDMETHODCALLTYPE get_SessionType(DWORD* pdwType) override;
    HRESULT STDMETHODCALLTYPE get_ChatType(DWORD* pdwChatType) override;
    HRESULT STDMETHODCALLTYPE put_RoomID(DWORD dwRoomID) override;
    HRESULT STDMETHODCALLTYPE get_RoomID(DWORD* pdwRoomID) override;
    HRESULT STDMETHODCALLTYPE put_CreateTime(DWORD dwCreateTime) override;
    HRESULT STDMETHODCALLTYPE get_CreateTime(DWORD* pdwCreateTime) override;
    HRESULT STDMETHODCALLTYPE put_Attr1(DWORD dwValue) override;
    HRESULT STDMETHODCALLTYPE get_Attr1(DWORD* pdwValue) override;
    HRESULT STDMETHODCALLTYPE put_AttrObject(IUnknown* pObject) override;
    HRESULT STDMETHODCALLTYPE get_AttrObject(IUnknown** ppObject) override;
    HRESULT STDMETHODCALLTYPE put_RoomType(DWORD dwRoomType) override;
    HRESULT STDMETHODCALLTYPE get_RoomType(DWORD* pdwRoomType) override;
    HRESULT STDMETHODCALLTYPE SaveAppInfo(IJMData* pAppInfo) override;
    HRESULT STDMETHODCALLTYPE SaveAppInfoFrom0x95(IJMData* pAppInfo) override;
    HRESULT STDMETHODCALLTYPE UpdateAppInfo(IAVGSession* pSession, BOOL bIncSelf) override;
    HRESULT STDMETHODCALLTYPE ResetAppInfo() override;
    HRESULT STDMETHODCALLTYPE get_AppType(DWORD* pdwAppType) override;
    HRESULT STDMETHODCALLTYPE get_UserCount(DWORD* pdwUserCount) override;
    HRESULT STDMETHODCALLTYPE get_BriefText(BSTR* pbsText) override;
    HRESULT STDMETHODCALLTYPE IsOnlySelfInRoom(BOOL* pbOnlySelf) override;
    HRESULT STDMETHODCALLTYPE IsAppInfoValid(BOOL* pbValid) override;
    HRESULT STDMETHODCALLTYPE put_Attr2(DWORD dwValue) override;
    HRESULT STDMETHODCALLTYPE get_Attr2(DWORD* pdwValue) override;
    HRESULT STDMETHODCALLTYPE put_FilePath(BSTR bsPath) override;
    HRESULT STDMETHODCALLTYPE get_FilePath(BSTR* pbsPath) override;
    HRESULT STDMETHODCALLTYPE put_ChooseMonitor(DWORD hMonitor) override;
    HRESULT STDMETHODCALLTYPE get_ChooseMonitor(DWORD* phMonitor) override;
    HRESULT STDMETHODCALLTYPE get_ShareType(DWORD* pdwShareType) override;
    HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo** ppGlobalInfo) override;
    HRESULT STDMETHODCALLTYPE ResetShareParams() override;
    HRESULT STDMETHODCALLTYPE put_AttrQuad(DWORD a, DWORD b, DWORD c, DWORD d) override;
    HRESULT STDMETHODCALLTYPE get_AttrQuad(ULONGLONG* pFirst, ULONGLONG* pSecond) override;
    HRESULT STDMETHODCALLTYPE put_Attr3(DWORD dwValue) override;
    HRESULT STDMETHODCALLTYPE get_Attr3(DWORD* pdwValue) override;

    // The member list as stored (tests and the record's own callers).
    const std::vector<tagConfRoomMember>& Members() const { return m_members; }

private:
    // The step every save ends in. A RoomID or CreateTime of 0 keeps the stored one.
    HRESULT SaveAppInfo_Internal(DWORD dwRoomID, DWORD dwCreateTime, DWORD dwAppType, DWORD dwShareType,
                                 DWORD dwUserCount, const std::vector<tagConfRoomMember>& members, DWORD dwResetFlag);

    tagConfSessionID m_sessionID;
    DWORD m_adwAttrQuad[4] = {0, 0, 0, 0};
    DWORD m_dwRoomID = 0;
    DWORD m_dwCreateTime = 0;
    DWORD m_dwRoomType = 0;
    CJMComPtr<IUnknown> m_spAttrObject;
    DWORD m_dwAppType = kRoomAppNone;
    DWORD m_dwShareType = kRoomShareScreen;
    DWORD m_dwUserCount = 0;
    std::vector<tagConfRoomMember> m_members;
    DWORD m_dwAttr2 = 1;
    CJMStringW m_strFilePath;
    tagConfGlobalInfo m_globalInfo;
    DWORD m_dwChooseMonitor = 0;
    DWORD m_dwAttr1 = 0;
    DWORD m_dwAttr3 = 0;
};
