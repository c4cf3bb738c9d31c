// IConfRoomInfo: the record of one conference as the plug-in sees it (room, times, what the
// members do, who they are), and IConfRoomInfoExt, the extension point told of every save.
//
// Unless a slot says otherwise a getter answers E_INVALIDARG for a null output and S_OK
// otherwise; a setter answers S_OK.
#pragma once

#include "ConfGlobalInfo.h"
#include "ConfSessionID.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IAVGSession;

// Application types of a room.
enum EConfRoomAppType : DWORD {
    kRoomAppNone = 0,
    kRoomAppAudio = 1,
    kRoomAppVideo = 2,
    kRoomAppShare = 3,
};

// Share types of a room (meaningful with kRoomAppShare).
enum EConfRoomShareType : DWORD {
    kRoomShareScreen = 1,
    kRoomShareDocument = 3,
    kRoomShareWhiteboard = 7,
    kRoomShareNone = 255,  // after a reset, or when the server gave none
};

struct IConfRoomInfo : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_SessionID(tagConfSessionID* pSessionID) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Uin(DWORD* pdwUin) = 0;
    // 1 discussion, 2 buddy, 3 group.
    virtual HRESULT STDMETHODCALLTYPE get_SessionType(DWORD* pdwType) = 0;
    // The chat-window type: 3 discussion, 0 buddy, 1 group, else (DWORD)-1.
    virtual HRESULT STDMETHODCALLTYPE get_ChatType(DWORD* pdwChatType) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_RoomID(DWORD dwRoomID) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RoomID(DWORD* pdwRoomID) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_CreateTime(DWORD dwCreateTime) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CreateTime(DWORD* pdwCreateTime) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Attr1(DWORD dwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Attr1(DWORD* pdwValue) = 0;
    // Keeps a reference to the object (the room key); nothing when it is the one held.
    virtual HRESULT STDMETHODCALLTYPE put_AttrObject(IUnknown* pObject) = 0;
    // The held object with a new reference (null when none); E_POINTER for a null output.
    virtual HRESULT STDMETHODCALLTYPE get_AttrObject(IUnknown** ppObject) = 0;
    // 1, 2, 3, 4, 8 and 10 are stored; any other value stores 0 and answers E_INVALIDARG.
    virtual HRESULT STDMETHODCALLTYPE put_RoomType(DWORD dwRoomType) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RoomType(DWORD* pdwRoomType) = 0;
    // The application information of a server bag; E_INVALIDARG for a null bag.
    virtual HRESULT STDMETHODCALLTYPE SaveAppInfo(IJMData* pAppInfo) = 0;
    // The short form with at most two members; E_INVALIDARG for a null bag.
    virtual HRESULT STDMETHODCALLTYPE SaveAppInfoFrom0x95(IJMData* pAppInfo) = 0;
    // The live member list of the audio/video session (without the own account unless
    // bIncSelf); E_FAIL for a null session.
    virtual HRESULT STDMETHODCALLTYPE UpdateAppInfo(IAVGSession* pSession, BOOL bIncSelf) = 0;
    virtual HRESULT STDMETHODCALLTYPE ResetAppInfo() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AppType(DWORD* pdwAppType) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_UserCount(DWORD* pdwUserCount) = 0;
    // The one-line summary of the running conference; E_FAIL when nothing is known.
    virtual HRESULT STDMETHODCALLTYPE get_BriefText(BSTR* pbsText) = 0;
    // Written only through a non-null pointer; always S_OK.
    virtual HRESULT STDMETHODCALLTYPE IsOnlySelfInRoom(BOOL* pbOnlySelf) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsAppInfoValid(BOOL* pbValid) = 0;
    // 1 after a reset (and before the first save), 0 after any other save.
    virtual HRESULT STDMETHODCALLTYPE put_Attr2(DWORD dwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Attr2(DWORD* pdwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_FilePath(BSTR bsPath) = 0;
    // S_OK in every case.
    virtual HRESULT STDMETHODCALLTYPE get_FilePath(BSTR* pbsPath) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ChooseMonitor(DWORD hMonitor) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ChooseMonitor(DWORD* phMonitor) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ShareType(DWORD* pdwShareType) = 0;
    // The address of the record's own block; S_OK also for a null output.
    virtual HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo** ppGlobalInfo) = 0;
    // Empties the file path and resets the global information block.
    virtual HRESULT STDMETHODCALLTYPE ResetShareParams() = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AttrQuad(DWORD a, DWORD b, DWORD c, DWORD d) = 0;
    // The pair (a, b) into the first output and (c, d) into the second, each read as the
    // 64-bit value x + (y << 32): the two 64-bit ids of a conference travel so.
    virtual HRESULT STDMETHODCALLTYPE get_AttrQuad(ULONGLONG* pFirst, ULONGLONG* pSecond) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Attr3(DWORD dwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Attr3(DWORD* pdwValue) = 0;
};
FOLIO_DECLARE_IID(IConfRoomInfo, "{EFAEDA0F-29CD-4A56-A9D5-C7516694F91E}");

struct IConfRoomInfoExt : IUnknown {
    // After every save of a room record; the result is not read.
    virtual HRESULT STDMETHODCALLTYPE OnAppInfoUpdate(tagConfSessionID sessionID, IConfRoomInfo* pRoomInfo) = 0;
};
FOLIO_DECLARE_IID(IConfRoomInfoExt, "{2AEB1CCF-83E8-487C-81FB-ABE80321501D}");

// What the creator of a room record sets once, right after creating it, when it holds the
// record only through its interfaces (a record made through the class table).
struct IConfRoomInfoInit : IUnknown {
    // The record's session; always S_OK.
    virtual HRESULT STDMETHODCALLTYPE SetSessionID(DWORD dwUin, DWORD dwType) = 0;
};
FOLIO_DECLARE_IID(IConfRoomInfoInit, "{52278031-CDB6-4C3D-BDD6-31359398075A}");

// The class of the room record.
FOLIO_DEFINE_GUID(CLSID_ConfRoomInfo, "{6E5DAA03-E4C8-4ADF-B407-6C48654BAEC3}");
