#include "module/LibraryModule.h"

#include "core/ConfChoresMgr.h"
#include "core/ConfRoomInfo.h"
#include "core/ConfService.h"
#include "core/ConfSession.h"
#include "logic/base/CFLGroupSpecMisc.h"
#include "signalling/ConfAutoSpeedTest.h"
#include "signalling/ConfInvitePushExtEntry.h"
#include "signalling/ConfListPushExtEntry.h"
#include "signalling/ConfMsgRouteMgr.h"
#include "signalling/ConfPSTNUserMgr.h"
#include "signalling/ConfRoomDestroyPushExtEntry.h"
#include "signalling/DiscAppRecvPBExtEntry.h"
#include "signalling/DiscConfCarveloProtoExt.h"

namespace Folio {

namespace {

// The table in the order of the subsystems: the module, signalling, chat-window entries,
// conference logic, window and panels, screen sharing, documents. It grows as the classes
// arrive, one FOLIO_CLASS_ENTRY line per class in its place; where two classes share a
// class id the first line wins. A class that may be aggregated gets
// FOLIO_CLASS_ENTRY_CREATOR with its own creator. Built by the compiler, not at load, so the
// module can read it while it is built itself.
constinit CClassTableEntry g_classTable[] = {
    FOLIO_CLASS_ENTRY(CLSID_ConfRoomInfo, CConfRoomInfo),
    FOLIO_CLASS_ENTRY(CLSID_ConfSession, CConfSession),
    FOLIO_CLASS_ENTRY(CLSID_ConfService, CConfService),
    FOLIO_CLASS_ENTRY(CLSID_ConfChoresMgr, CConfChoresMgr),
    FOLIO_CLASS_ENTRY(CLSID_ConfMsgRouteMgr, CConfMsgRouteMgr),
    FOLIO_CLASS_ENTRY(CLSID_ConfListPushExtEntry, CConfListPushExtEntry),
    FOLIO_CLASS_ENTRY(CLSID_ConfRoomDestroyPushExtEntry, CConfRoomDestroyPushExtEntry),
    FOLIO_CLASS_ENTRY(CLSID_ConfInvitePushExtEntry, CConfInvitePushExtEntry),
    FOLIO_CLASS_ENTRY(CLSID_DiscAppRecvPBExtEntry, CDiscAppRecvPBExtEntry),
    FOLIO_CLASS_ENTRY(CLSID_DiscConfCarveloProtoExt, CDiscConfCarveloProtoExt),
    FOLIO_CLASS_ENTRY(CLSID_ConfPSTNUserMgr, CConfPSTNUserMgr),
    FOLIO_CLASS_ENTRY(CLSID_ConfAutoSpeedTest, CConfAutoSpeedTest),
    FOLIO_CLASS_ENTRY(CLSID_CFLGroupSpecMisc, CCFLGroupSpecMisc),
    FOLIO_CLASS_ENTRY_NONE,
};

}  // namespace

std::span<CClassTableEntry> LibraryClassTable() { return g_classTable; }

}  // namespace Folio
