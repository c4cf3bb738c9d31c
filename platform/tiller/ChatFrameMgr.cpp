#include "tiller/ChatFrameMgr.h"

#include "com/ComObject.h"
#include "tiller/ChatFrameMgrSim.h"

namespace {

class CChatFrameMgr : public com::CComObjectRootEx, public ChatFrameMgr {
public:
    FOLIO_COM_MAP(CChatFrameMgr, ChatFrameMgr)
    void Init(bool bState) { m_bState = bState; }
    BOOL STDMETHODCALLTYPE QueryState() override { return m_bState ? TRUE : FALSE; }

private:
    bool m_bState = false;
};

}  // namespace

namespace tiller::sim {

CJMComPtr<IUnknown> NewChatFrameMgr(bool bState) {
    CJMComPtr<com::CComObjectNoLock<CChatFrameMgr>> spMgr;
    if (FAILED(com::MakeObject(spMgr))) return nullptr;
    spMgr->Init(bState);
    return CJMComPtr<IUnknown>(spMgr->GetUnknown());
}

}  // namespace tiller::sim
