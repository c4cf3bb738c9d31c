#include <map>
#include <set>
#include <utility>
#include <vector>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/CSCMgr.h"
#include "keelson/ContactUtil.h"
#include "keelson/GroupMgr.h"
#include "keelson/GroupUtil.h"
#include "keelson/HostMgrsSim.h"

namespace {

struct Member {
    DWORD dwUin = 0;
    bool admin = false;
    bool creator = false;
};

// UI thread only, as the host's managers are.
struct MgrWorld {
    std::map<DWORD, std::vector<Member>> groups;
    std::map<DWORD, CJMComPtr<IJMData>> configs;
    std::set<DWORD> visitedGroups;
};

MgrWorld& World() {
    static auto* world = new MgrWorld;  // never destroyed: read until the process ends
    return *world;
}

const Member* FindMember(DWORD dwGroupUin, DWORD dwUin) {
    auto it = World().groups.find(dwGroupUin);
    if (it == World().groups.end()) return nullptr;
    for (const Member& m : it->second)
        if (m.dwUin == dwUin) return &m;
    return nullptr;
}

class CGroupObject : public com::CComObjectRootEx, public IJMGroup {
public:
    FOLIO_COM_MAP(CGroupObject, IJMGroup)
    void Init(DWORD dwGroupUin) { m_dwGroupUin = dwGroupUin; }

    HRESULT STDMETHODCALLTYPE GetMemberList(IJMArray** ppMembers) override {
        if (ppMembers == nullptr) return E_POINTER;
        *ppMembers = nullptr;
        auto it = World().groups.find(m_dwGroupUin);
        if (it == World().groups.end()) return E_FAIL;
        CJMComPtr<IJMArray> spList;
        if (!Util::Data::CreateJMArray(&spList) || !spList) return E_OUTOFMEMORY;
        for (const Member& m : it->second) {
            CJMComPtr<IJMData> spMember = Util::Data::NewData();
            if (!spMember) return E_OUTOFMEMORY;
            spMember->SetDWord("dwUin", m.dwUin);
            spList->AddData(spMember);
        }
        *ppMembers = spList.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsAdmin(DWORD dwUin, BOOL* pbAdmin) override {
        return Role(dwUin, pbAdmin, [](const Member& m) { return m.admin; });
    }
    HRESULT STDMETHODCALLTYPE IsCreator(DWORD dwUin, BOOL* pbCreator) override {
        return Role(dwUin, pbCreator, [](const Member& m) { return m.creator; });
    }

private:
    template <class F>
    HRESULT Role(DWORD dwUin, BOOL* pbOut, F&& role) {
        if (pbOut == nullptr) return E_POINTER;
        const Member* pMember = FindMember(m_dwGroupUin, dwUin);
        if (pMember == nullptr) return E_FAIL;
        *pbOut = role(*pMember) ? TRUE : FALSE;
        return S_OK;
    }

    DWORD m_dwGroupUin = 0;
};

class CGroupMgrObject : public com::CComObjectRootEx, public GroupMgr {
public:
    FOLIO_COM_MAP(CGroupMgrObject, GroupMgr)
    HRESULT STDMETHODCALLTYPE GetGroup(DWORD dwGroupUin, IJMGroup** ppGroup) override {
        if (ppGroup == nullptr) return E_POINTER;
        *ppGroup = nullptr;
        if (World().groups.count(dwGroupUin) == 0) return E_FAIL;
        CJMComPtr<com::CComObjectNoLock<CGroupObject>> spGroup;
        if (FAILED(com::MakeObject(spGroup))) return E_OUTOFMEMORY;
        spGroup->Init(dwGroupUin);
        return spGroup->QueryInterface(com::IidOf<IJMGroup>(), reinterpret_cast<void**>(ppGroup));
    }
};

class CCSCMgrObject : public com::CComObjectRootEx, public CSCMgr {
public:
    FOLIO_COM_MAP(CCSCMgrObject, CSCMgr)
    HRESULT STDMETHODCALLTYPE GetCurrentConfigData(DWORD* pdwConfigId, IJMData** ppData) override {
        if (pdwConfigId == nullptr || ppData == nullptr) return E_POINTER;
        *ppData = nullptr;
        auto it = World().configs.find(*pdwConfigId);
        if (it == World().configs.end()) return E_FAIL;
        return it->second.CopyTo(ppData);
    }
};

}  // namespace

namespace Util::Group {

// From the group manager's members.
DWORD GetSelfRole(DWORD dwGroupUin) {
    const Member* pSelf = FindMember(dwGroupUin, Util::Contact::GetSelfUin());
    if (pSelf == nullptr) return 0;
    return pSelf->creator ? 1 : pSelf->admin ? 2 : 3;
}

BOOL IsGroupMember(DWORD dwUin, DWORD dwGroupUin) { return FindMember(dwGroupUin, dwUin) != nullptr ? TRUE : FALSE; }
BOOL IsUinExistInGroupMemberList(DWORD dwGroupUin, DWORD dwUin) { return IsGroupMember(dwUin, dwGroupUin); }
BOOL IsVisitorInPublicGroup(DWORD dwGroupUin) { return World().visitedGroups.count(dwGroupUin) != 0 ? TRUE : FALSE; }

}  // namespace Util::Group

namespace keelson::sim {

CJMComPtr<IUnknown> NewGroupMgr() { return com::NewUnknownNoLock<CGroupMgrObject>(); }
CJMComPtr<IUnknown> NewCSCMgr() { return com::NewUnknownNoLock<CCSCMgrObject>(); }

void SetGroupMember(DWORD dwGroupUin, DWORD dwUin, bool admin, bool creator) {
    std::vector<Member>& members = World().groups[dwGroupUin];
    for (Member& m : members) {
        if (m.dwUin == dwUin) {
            m.admin = admin;
            m.creator = creator;
            return;
        }
    }
    members.push_back({dwUin, admin, creator});
}

void SetVisitorInPublicGroup(DWORD dwGroupUin, bool visitor) {
    if (visitor)
        World().visitedGroups.insert(dwGroupUin);
    else
        World().visitedGroups.erase(dwGroupUin);
}

void SetCSCConfigData(DWORD dwConfigId, IJMData* pData) {
    if (pData == nullptr)
        World().configs.erase(dwConfigId);
    else
        World().configs[dwConfigId] = pData;
}

void ResetHostMgrs() {
    World().groups.clear();
    World().visitedGroups.clear();
    std::map<DWORD, CJMComPtr<IJMData>> gone;
    gone.swap(World().configs);
}

}  // namespace keelson::sim
