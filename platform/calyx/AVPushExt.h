// The audio/video plug-in level's push extension points: server pushes that the host decodes
// and hands to the entries' listeners on the UI thread.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

// The running conferences of the user's discussions ("arrDiscData") and groups
// ("arrGroupDisData"), each an array of bags.
struct IAVGConfListPushExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnRecvData(IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IAVGConfListPushExt, "{AA1EC253-6E6C-4488-ADB9-4696FEEE1710}");

// A room was destroyed (signal 0x3B): its relation (video mode, authentication type) and a bag
// with "u64Uin", "dwRoomID", "dwCreateTime", "dwCloseTime", "dwReserve".
struct IAVGRoomDestroyPushExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnRecvData(DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IAVGRoomDestroyPushExt, "{A3716217-4750-49AA-B5F4-B89E04E32233}");

// A room invitation (signal 0x8D): its relation (video mode, authentication type) and a bag
// with "u64Uin", "dwDiscUin", "dwGroupUin", "bufReserve", "dwTime", "dwRoomID", "bufKey",
// "dwVideoMode", "wAuthType".
struct IAVGInvitePushExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnRecvData(DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IAVGInvitePushExt, "{1616F7A3-1D37-4400-81B8-096D0547AB33}");

// Another terminal of the account answered an invitation: the operation (1 joined, 2 ignored
// or closed), the room's relation and a bag.
struct IAVGTermOptSyncPushExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnRecvData(DWORD dwOperation, DWORD dwVideoMode, DWORD dwAuthType,
                                                 IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IAVGTermOptSyncPushExt, "{ED34998C-D698-4F6F-8C75-E9200B4F1E45}");

// An embedded command from another client (the low 16 bits of the first value are its type; 3
// a buddy refused the one-to-one call), the room's relation and a bag with "u64Uin" (the
// receiving account) and "u64FromUin" (the sender).
struct IAVGEmbedCmdPushExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnRecvData(DWORD dwEmbedCmdType, DWORD dwVideoMode, DWORD dwAuthType,
                                                 IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IAVGEmbedCmdPushExt, "{3D7A2C15-8E40-4B6F-9A21-C5E0F4B81D37}");

// A system push in protobuf form, decoded by the host into a bag keyed by field names.
// `pHead` is the push's header bag (may be null).
struct IJMSYSReceiverProtobufExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnSysDataCome(WORD wMsgType, DWORD dwSubType, IJMData* pHead,
                                                    IJMData* pBody) = 0;
};
FOLIO_DECLARE_IID(IJMSYSReceiverProtobufExt, "{B588E3EA-CC7C-4488-9897-8D8B409E933C}");

namespace AVGNetwork::API {

// The chat type of a push's authentication type: 3 a buddy (0), 2 a discussion (3), 1 a
// group (1); anything else -1.
FOLIO_EXPORT int AuthTypeToChatType(WORD wAuthType);

}  // namespace AVGNetwork::API
