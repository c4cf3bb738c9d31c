// CChatFrameToSidebarMgr: moves a chat window's chat ("ChatAreaDockPanel") into a tab of the
// chat's sidebar while a conference holds the message area, and back. It offers one sidebar
// item, the chat-frame tab, whose properties and control it answers only during its own
// refresh of the item; it keeps per chat window the control that holds the moved chat, and
// paints a thin separator above the moved quick bar.
#pragma once

#include <map>

#include "IChatFrameToSidebarMgr.h"
#include "base/adapters/ZKListeners.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"
#include "vovido/ChatBoxExt.h"
#include "zk/LinePainter.h"

class CChatFrameToSidebarMgr : public com::CComObjectRootEx,
                               public IChatFrameToSidebarMgr,
                               public com::IDispatchImpl<IJMComponent>,
                               public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CChatFrameToSidebarMgr, IChatFrameToSidebarMgr, IJMComponent, com::Via<IDispatch, IJMComponent>,
                  IProvideClassInfo)

    static constexpr DWORD kPaintMessage = 922;

    CChatFrameToSidebarMgr() = default;
    ~CChatFrameToSidebarMgr();

    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override;
    HRESULT STDMETHODCALLTYPE MoveChatFrameToSidebar(tagConfSessionID csid) override;
    HRESULT STDMETHODCALLTYPE RestoreChatFrame(tagConfSessionID csid) override;

    std::size_t HeldCount() const { return m_held.size(); }

private:
    // Chat windows in the type objects' own order; a key without an object first.
    struct KeyLess {
        bool operator()(const CJMComPtr<IYKChatFrameType>& a, const CJMComPtr<IYKChatFrameType>& b) const {
            if (!a || !b) return !a && b;
            return a->Compare(b) < 0;
        }
    };

    HRESULT GetProperties(REFGUID guidItem, BSTR bsTarget, IJMData* pQuery, IJMData** ppProps);
    HRESULT GetControl(REFGUID guidItem, BSTR bsTarget, IJMData* pQuery, IZKElement* pParent, IZKControl** ppControl);
    HRESULT OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);

    CZKMessageListenerPtr<CChatFrameToSidebarMgr> m_spMessageListener{this};
    CZKElementExtPtr<CChatFrameToSidebarMgr> m_spElementExt{this};
    std::map<CJMComPtr<IYKChatFrameType>, CJMComPtr<IZKControl>, KeyLess> m_held;
    CJMComPtr<IZKLinePainter> m_spPainter;
};

FOLIO_DEFINE_GUID(CLSID_ChatFrameToSidebarMgr, "{465F6FF9-B6D7-4C33-A6D4-D4D08434A3E0}");
