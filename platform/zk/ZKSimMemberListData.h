// The data object a simulated member list hands its users (zk/MemberListData.h).
#pragma once

#include "com/ComObject.h"
#include "zk/MemberListData.h"

namespace zk {

class CZKSimMemberListData : public com::CComObjectRootEx, public IZKMemberListData {
public:
    FOLIO_COM_MAP(CZKSimMemberListData, IZKMemberListData)
    HRESULT STDMETHODCALLTYPE GetMemberData(DWORD dwSessionUin, tagZKMemberKey key, IJMData** ppData) override;
};

}  // namespace zk
