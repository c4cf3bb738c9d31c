// The buttons of the conference chat's quick bar: the face button (the host's face panel, the
// chosen face into the input edit), the picture button (an image file within the picture
// limits) and the screen-capture button (the host's capture; the hot key in the tooltip).
// Each is made by its class id and built by Create under the quick bar's frame with the chat
// control in the bag ("pChatFrameCtrl"). UI thread only.
#pragma once

#include <string>

#include "ConfWindowCtrl.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "base/adapters/JMCallback.h"
#include "hearth/JMString.h"
#include "zk/ChatQuickbar.h"
#include "zk/ChatRichEdit.h"

// What the three buttons share: creation from the bag, the look, the own event, teardown.
// T gives kClassName, kLeftMargin, kExtraFlag, kImages (normal, hover, down), kTooltipId,
// kEventId, OnButtonEvent(IJMData*) and its CZKEventListenerHelper m_eventListener.
template <class T, class I>
class TCFChatFrameQuickbarBtn : public TZKCustomControl<T, I> {
public:
    using Base = TZKCustomControl<T, I>;
    static constexpr LPCWSTR kLayout = L"CFChatFrameQuickbarBtn.xml|QuickbarBtn";
    static constexpr LPCWSTR kStyle = L"iconbutton";
    static constexpr LPCWSTR kPlacement = L"LEFTCENTER";
    // The two flags every button sets, and the face button's one more (it stays down while
    // the face panel is open).
    static constexpr DWORD kFlags = 0x3;
    static constexpr DWORD kExtraFlagBit = ZKStyle_PushButton;

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE Destroy() override;

protected:
    // The input edit of the chat control; null without one.
    CJMComPtr<IUnknown> InputEdit() const;
    static void FocusEdit(IUnknown* pEdit);
    HWND OwnWindow() const;
    void SetTooltipText(LPCWSTR pszText) { if (this->GetOwnElement()) this->GetOwnElement()->SetTooltip(pszText); }

    CJMComPtr<ICFChatFrameCtrl> m_pChatFrameCtrl;
};

class CCFChatFrameQuickbarFaceBtn
    : public TCFChatFrameQuickbarBtn<CCFChatFrameQuickbarFaceBtn, ICFChatFrameQuickbarFaceBtn>,
      public IYKChatFrameEvtHandler {
public:
    static constexpr LPCWSTR kClassName = L"CFChatFrameQuickbarFaceBtn";
    static constexpr LONG kLeftMargin = 7;
    static constexpr bool kExtraFlag = true;
    static constexpr LPCWSTR kImages[3] = {L"ChatFrame\\FaceBtn_normal.png", L"ChatFrame\\FaceBtn_hover.png",
                                           L"ChatFrame\\FaceBtn_down.png"};
    static constexpr LPCWSTR kTooltipId = L"Folio_ChatFrame_Quickbar_SelectFace";
    static constexpr DWORD kEventId = ZKEvent_PushChanged;  // 289
    static constexpr LONG kPanelClosed = -3;

    CCFChatFrameQuickbarFaceBtn();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFChatFrameQuickbarFaceBtn, com::Via<ICFChatFrameQuickbarBtn, ICFChatFrameQuickbarFaceBtn>,
                            com::Via<IZKControl, ICFChatFrameQuickbarFaceBtn>, IYKChatFrameEvtHandler>(riid, ppv);
    }

    HRESULT STDMETHODCALLTYPE Destroy() override;
    HRESULT STDMETHODCALLTYPE GetEnableCustomFace(BOOL* pbEnable) override;
    HRESULT STDMETHODCALLTYPE SetEnableCustomFace(BOOL bEnable) override;
    // IYKChatFrameEvtHandler: not handled here.
    HRESULT STDMETHODCALLTYPE Notify(DWORD, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetEventValues(DWORD* pdwValue1, DWORD* pdwValue2) override;

    // The element's attributes: "enableCustomFace" (BOOL) when present. 1 without attributes.
    HRESULT SetMetadata(IJMData* pAttributes);

    HRESULT OnButtonEvent(IJMData* pParam);  // 289: {"bPushed"}
    HRESULT OnFacePanelCallback(LONG nResult, IJMData* pReply);
    BOOL IsPushed() const { return m_bPushed; }

    CZKEventListenerHelper<CCFChatFrameQuickbarFaceBtn> m_eventListener{this};

private:
    CJMCallbackPtr<CCFChatFrameQuickbarFaceBtn> m_spFacePanelCallback{this};
    BOOL m_bEnableCustomFace = TRUE;
    BOOL m_bPushed = FALSE;
};

// The picture limits of a click (bytes and pixels; 0 pixels: no limit).
struct PictureLimits {
    DWORD dwMaxSize = 6291456;
    DWORD dwMaxGifSize = 3145728;
    DWORD dwMaxWidth = 0;
    DWORD dwMaxHeight = 0;
};
enum class PictureVerdict { Pass, Oversize, GifOversize, PixelOverlimit };
// The check of a picture against the limits, in the order of the refusal texts; a picture
// whose size in pixels is unknown (0) is refused as over the pixel limit.
PictureVerdict CheckPicture(const PictureLimits& limits, ULONGLONG u64Size, bool bGif, DWORD dwWidth, DWORD dwHeight);
// The limits of server configuration 1005 over the defaults.
PictureLimits ReadPictureLimits();

class CCFChatFrameQuickbarPictureBtn
    : public TCFChatFrameQuickbarBtn<CCFChatFrameQuickbarPictureBtn, ICFChatFrameQuickbarPictureBtn> {
public:
    static constexpr LPCWSTR kClassName = L"CFChatFrameQuickbarPictureBtn";
    static constexpr LONG kLeftMargin = 10;
    static constexpr bool kExtraFlag = false;
    static constexpr LPCWSTR kImages[3] = {L"ChatFrame\\PitureBtn_normal.png", L"ChatFrame\\PitureBtn_hover.png",
                                           L"ChatFrame\\PitureBtn_down.png"};
    static constexpr LPCWSTR kTooltipId = L"Folio_ChatFrame_Quickbar_SelectPicture";
    static constexpr DWORD kEventId = ZKEvent_Click;
    static constexpr DWORD kConfigId = 1005;

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFChatFrameQuickbarPictureBtn,
                            com::Via<ICFChatFrameQuickbarBtn, ICFChatFrameQuickbarPictureBtn>,
                            com::Via<IZKControl, ICFChatFrameQuickbarPictureBtn>>(riid, ppv);
    }

    HRESULT OnButtonEvent(IJMData* pParam);  // the click
    // The picture's size from the decoder; FALSE when it cannot be read.
    static BOOL GetImageSize(const CJMStringW& strPath, DWORD* pdwWidth, DWORD* pdwHeight);
    static CJMStringW RefusalText(PictureVerdict verdict, const PictureLimits& limits);

    CZKEventListenerHelper<CCFChatFrameQuickbarPictureBtn> m_eventListener{this};
};

class CCFChatFrameQuickbarScrCapBtn
    : public TCFChatFrameQuickbarBtn<CCFChatFrameQuickbarScrCapBtn, ICFChatFrameQuickbarScrCapBtn>,
      public IYKChatFrameEvtHandler {
public:
    static constexpr LPCWSTR kClassName = L"CFChatFrameQuickbarScrCapBtn";
    static constexpr LONG kLeftMargin = 10;
    static constexpr bool kExtraFlag = false;
    static constexpr LPCWSTR kImages[3] = {L"ChatFrame\\ScrCapBtn_normal.png", L"ChatFrame\\ScrCapBtn_hover.png",
                                           L"ChatFrame\\ScrCapBtn_down.png"};
    static constexpr LPCWSTR kTooltipId = L"Folio_ChatFrame_Quickbar_StartScrCap";
    static constexpr DWORD kEventId = ZKEvent_Click;
    static constexpr DWORD kTipUpdateMsg = 101;
    static constexpr DWORD kTipRefreshMsg = 102;
    static constexpr LPCWSTR kHotKeyName = L"Camera";

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFChatFrameQuickbarScrCapBtn,
                            com::Via<ICFChatFrameQuickbarBtn, ICFChatFrameQuickbarScrCapBtn>,
                            com::Via<IZKControl, ICFChatFrameQuickbarScrCapBtn>, IYKChatFrameEvtHandler>(riid, ppv);
    }

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE Destroy() override;
    HRESULT STDMETHODCALLTYPE OnTipRefreshMessage(IZKElement* pElement, tagZKMessage* pMsg, BOOL* pbHandled) override;
    HRESULT STDMETHODCALLTYPE OnTipUpdateMessage(IZKElement* pElement, tagZKMessage* pMsg, BOOL* pbHandled) override;
    HRESULT STDMETHODCALLTYPE Notify(DWORD, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetEventValues(DWORD* pdwValue1, DWORD* pdwValue2) override;

    HRESULT OnButtonEvent(IJMData* pParam);  // the click
    // The framework's messages of the button: 101 and 102 of its own root element refresh the
    // tooltip; every message goes on unhandled.
    HRESULT OnOwnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    void UpdateScrCapTooltip(BOOL bClearFirst);

    CZKEventListenerHelper<CCFChatFrameQuickbarScrCapBtn> m_eventListener{this};

private:
    CZKMessageListenerHelper<CCFChatFrameQuickbarScrCapBtn> m_msgListener{this};
};

