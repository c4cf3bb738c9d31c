// The framework's and the host's objects around the conference toolbars: the bubble window and
// the rich text shown in it, the host's font description, the tip object of a static text, the
// skin service with its extension, and the contributed-button container that fills a tool bar
// with the buttons other components offer at an extension point.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

// Framework events of a bubble window (it closed by itself) and of a rich text (a link in it
// was clicked; bag {"strLinkId"}).
constexpr DWORD ZKEvent_BubbleClosed = 0x3C2;
constexpr DWORD ZKEvent_BubbleClosedAlt = 0x1E1;
constexpr DWORD ZKEvent_RichLinkClick = 0x2C0;

// The bubble window, a framework object (Util::ZK::CreateObject with this id as class and
// interface). It answers the element interfaces of its window: its content goes under it and
// its events are raised on it. Shown, it closes itself after its interval and raises
// ZKEvent_BubbleClosed; a close by code raises nothing.
struct IZKBubbleTip : IUnknown {
    // The framework's on/off switches 1 to 4.
    virtual HRESULT STDMETHODCALLTYPE SetSwitch(INT nSwitch, BOOL bOn) = 0;
    // How long it stays shown, in ms (0: until closed).
    virtual HRESULT STDMETHODCALLTYPE SetInterval(LONG nMs) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMaxWidth(LONG nWidth) = 0;
    // The bubble's own text (what sizes it around its content).
    virtual HRESULT STDMETHODCALLTYPE SetBubbleText(LPCWSTR pszText) = 0;
    // Where its arrow points (screen point) and on which side the arrow stands ("BOTTOMLEFT").
    virtual HRESULT STDMETHODCALLTYPE SetAnchor(LONG x, LONG y, LPCWSTR pszArrow) = 0;
    // Shows the bubble with a show command; E_FAIL once it was closed.
    virtual HRESULT STDMETHODCALLTYPE ShowBubble(INT nCmdShow) = 0;
    // Closes it without an event; S_FALSE when it is closed already.
    virtual HRESULT STDMETHODCALLTYPE CloseBubble() = 0;
};
FOLIO_DECLARE_IID(IZKBubbleTip, "{22558A5E-1F6A-4FCF-916F-AF7F5CF6D745}");

// A rich text ("richtext" in layouts): runs of text and links, one after the other.
struct IZKRichText : IZKControl {
    virtual HRESULT STDMETHODCALLTYPE SetRichSetting(INT nSetting, LONG nValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDefaultFont(IUnknown* pFont) = 0;
    // A run of text in a colour (0xAARRGGBB) with the pointer's cursor name over it.
    virtual HRESULT STDMETHODCALLTYPE AppendRun(LPCWSTR pszText, DWORD dwColor, LPCWSTR pszCursor) = 0;
    // A link node of a node type; its click raises ZKEvent_RichLinkClick with its id.
    virtual HRESULT STDMETHODCALLTYPE AppendLink(LPCWSTR pszNodeType, LPCWSTR pszText, LPCWSTR pszLinkId) = 0;
};
FOLIO_DECLARE_IID(IZKRichText, "{6F0C3B52-8E1D-4A7B-9C35-2D4E6A8B1F07}");

// The host's font description, a host object (its id as class and interface id).
struct IZKFontDesc : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFallbackList(IUnknown* pList) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFontSize(double dSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetWeight(LONG nWeight) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFaceName(LPCWSTR pszName) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetQuality(LONG nQuality) = 0;
};
FOLIO_DECLARE_IID(IZKFontDesc, "{208308FE-CD22-4420-BF71-80396E326181}");

// The host's tip object over a static text, a host object (its id as class and interface id).
// It writes what it is given into the element's text attributes "tipsType", "tipsStyle" and
// "tipsState".
struct IZKTipsObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Attach(IZKElement* pElement) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTipsType(LONG nType) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetStyleName(LPCWSTR pszStyle) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTipsState(LONG nState) = 0;
};
FOLIO_DECLARE_IID(IZKTipsObject, "{4D15BA67-B857-4E46-99CE-93B9E3214F1A}");

// The host's skin service (a service of the host core).
struct ISkinService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCurrentSkin(LONG* pnSkinId, BSTR* pbsName) = 0;
};
FOLIO_DECLARE_IID(ISkinService, "{1945EB32-8DC9-41E2-9C2A-76377A27E038}");

// The host's skin listeners, an extension point of the same id.
struct INewkSkinExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnSkinActive(LONG nSkinId, LONG nArgA, LONG nArgB) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnSkinChanging(LONG nSkinId) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnSkinLoaded(LONG nSkinId) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnSkinUnloaded(LONG nSkinId) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnColorChanged(DWORD dwColor) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnAlphaChanged(LONG nAlpha) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnBackgroundChanged(LPCWSTR pszImage) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnFontChanged(LONG nFont) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnThemeModeChanged(LONG nMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnSkinReset() = 0;
};
FOLIO_DECLARE_IID(INewkSkinExt, "{0E60C3F6-22FB-4263-9D80-B4D072B89752}");

// The source object, a host object (its id as class and interface id): the extension point
// whose items an element shows.
struct IZKExtSourceObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetExtId(REFGUID guidPoint) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetExtId(GUID* pguidPoint) = 0;
};
FOLIO_DECLARE_IID(IZKExtSourceObject, "{1C32A23B-6DC4-41C5-958D-BA1F75E7ABE9}");

// What an element takes a source object through ("exttoolbar" elements answer it).
struct IZKExtSourceHost : IZKControl {
    virtual HRESULT STDMETHODCALLTYPE SetExtSource(IUnknown* pSource) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetExtSource(IUnknown** ppSource) = 0;
};
FOLIO_DECLARE_IID(IZKExtSourceHost, "{B8823205-8277-432E-A8EC-32AFBF58B5C4}");

// One contributed button: a listener at the extension point tells what it shows.
struct IZKExtButtonItem : IUnknown {
    // The item type ("Button" or "ComboButton"), the button's name and its text, as new BSTRs.
    virtual HRESULT STDMETHODCALLTYPE GetButtonInfo(BSTR* pbsType, BSTR* pbsName, BSTR* pbsText) = 0;
};
FOLIO_DECLARE_IID(IZKExtButtonItem, "{C5E7A913-64B2-4F0D-A8C1-3B9D2E7F6A05}");

// The contributed-button container, a host object (its id as class and interface id). Given,
// in order, the point, a bag, the item templates and the element, it fills the element with
// one button per item listener registered at the point (each holding the bag as its property
// bag and its template in the text attribute "template").
struct IZKExtButtonContainer : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetExtId(REFGUID guidPoint) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetData(IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddItemType(LPCWSTR pszType, LPCWSTR pszTemplate) = 0;
    // E_FAIL without a point; the number of buttons is in the element's "buttons" attribute.
    virtual HRESULT STDMETHODCALLTYPE Fill(IZKElement* pElement) = 0;
};
FOLIO_DECLARE_IID(IZKExtButtonContainer, "{E37ED0B2-F298-4CA8-AD1C-FEB8931CFADA}");

// The object the conference toolbar gives its end button, a host object (Util::Core::CreateObject
// with this id as class and interface). The toolbar makes its six settings once, in this order;
// what each means is the framework's.
struct IZKEndButtonObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetSetting1(INT nValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSetting2(INT nValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSetting3(INT nValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSetting4(INT nValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSetting5(INT nValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSetting6(INT nValue) = 0;
};
FOLIO_DECLARE_IID(IZKEndButtonObject, "{E80B5869-91D5-40E0-A777-E0DC242B8306}");
