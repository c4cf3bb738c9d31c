// The member-list objects of the conference window's member lists that other subsystems make
// and drive: the group's member-list node manager, the item source of the host's member-list
// control, and the seam through which the plug-in makes such window objects.
//
// The window objects come from one factory seam: while the window's subsystem has set no
// creator, CreateWindowObject (base/HostAccess.h) asks the host core by class id.
#pragma once

#include "IConfMemListNodeMgrLogic.h"
#include "hearth/JMData.h"

struct IConfSession;
struct IZKElement;

// The member-list node manager of a group (its class belongs to the conference window).
// InitNodeMgr binds it to the group and its session (both needed).
struct IConfGroupMemListNodeMgrLogic : IConfMemListNodeMgrLogic {
    // The extension point of the member list the manager serves.
    virtual HRESULT STDMETHODCALLTYPE SetExtPointId(GUID guidPoint) = 0;
};
FOLIO_DECLARE_IID(IConfGroupMemListNodeMgrLogic, "{7C59D1D8-461A-4B76-972D-7A9E5552CA13}");
FOLIO_DEFINE_GUID(CLSID_ConfGroupMemListNodeMgrLogic, "{35C474FD-E324-4748-BEE7-048F30D97BCE}");

// The events of the independent window's member list (IConfIndMemListEvtHandler,
// ConfWindowCtrl.h).
FOLIO_DEFINE_GUID(CLSID_ConfGroupIndMemListEvtHandler, "{ADFF5BDC-38C1-4503-B683-A94DB4329F9C}");

// The rows of a group's member list: the host object the list takes as its item source; its
// id is both class and interface id.
struct IConfMemListItemSource : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Bind(DWORD dwGroupUin, IZKElement* pMemberList) = 0;
};
FOLIO_DECLARE_IID(IConfMemListItemSource, "{1287830B-4CFA-4F2F-86DD-4893169247C4}");

// The member list of the independent conference window: the node manager's list mode and
// the member list's own.
FOLIO_DEFINE_GUID(kIndWndMemListModeId, "{FDB2C96C-3E73-4BDB-ABFA-9DEEB3DDD6C7}");

namespace Folio {

// Makes a new window object of class clsid answering riid in *ppv.
using WindowObjectCreator = HRESULT (*)(REFCLSID clsid, REFIID riid, void** ppv);

namespace detail {
inline WindowObjectCreator g_pfnWindowObjectCreator = nullptr;
}  // namespace detail

// The creator, or null while the window's subsystem has set none; UI thread only.
inline WindowObjectCreator GetWindowObjectCreator() { return detail::g_pfnWindowObjectCreator; }
inline void SetWindowObjectCreator(WindowObjectCreator pfn) { detail::g_pfnWindowObjectCreator = pfn; }

}  // namespace Folio
