#include "screenshare/choose/CFWindowThumbnail.h"

#include "base/ConfUtil.h"
#include "base/VirtualWorkArea.h"
#include "hearth/DataUtil.h"

namespace {

// The picture's framework events fired again on the control.
constexpr DWORD kFirstPictureEvent = 0;
constexpr DWORD kLastPictureEvent = 4;

}  // namespace

CCFWindowThumbnail::CCFWindowThumbnail() { GetVirtualWorkArea().AddDisplayChangeSink(this); }

CCFWindowThumbnail::~CCFWindowThumbnail() {
    GetVirtualWorkArea().RemoveDisplayChangeSink(this);
    m_picture.Release();
    m_listenerHelper.RemoveAllListeners();
}

HRESULT CCFWindowThumbnail::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += L"ConfShareScreen.xml|CFWindowThumbnail";
    if (FAILED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) return E_FAIL;
    const CJMComPtr<IZKElement> spPicture = GetElementFromChild(L"Thumbnail");
    const CJMComPtr<IZKElement> spCaption = GetElementFromChild(L"Caption");
    if (!spPicture || !spCaption) return E_FAIL;
    m_picture.Attach(m_spOwnElement, spPicture, spCaption);

    SIZE szPicture{};
    spPicture->GetSize(&szPicture);
    szPicture = m_picture.FitPictureToScreen(szPicture.cx);
    SIZE szCaption{};
    spCaption->GetSize(&szCaption);
    m_spOwnElement->SetSize(szPicture.cx, szPicture.cy + szCaption.cy);

    for (DWORD dwEvent = kFirstPictureEvent; dwEvent <= kLastPictureEvent; ++dwEvent)
        m_listenerHelper.AddEventListener(spPicture, dwEvent, &CCFWindowThumbnail::OnPictureEvent);
    m_listenerHelper.AddEventListener(m_spOwnElement, kEventRectChanged, &CCFWindowThumbnail::OnOwnEvent);
    m_listenerHelper.AddEventListener(m_spOwnElement, kEventDisplayChange, &CCFWindowThumbnail::OnOwnEvent);
    m_picture.LoadDwm();
    m_picture.Refresh();
    return S_OK;
}

HRESULT CCFWindowThumbnail::OnScreenDisplayChange() {
    m_picture.MakeMonitorPicture();
    return S_OK;
}

HRESULT CCFWindowThumbnail::OnOwnEvent(DWORD dwEventId, IZKElement*, IJMData*) {
    if (dwEventId == kEventRectChanged) {
        m_picture.Refresh();
    } else {
        m_picture.MakeMonitorPicture();
    }
    return S_OK;
}

HRESULT CCFWindowThumbnail::OnPictureEvent(DWORD dwEventId, IZKElement*, IJMData*) {
    CJMComPtr<IJMData> spBag;
    Util::Data::CreateJMData(&spBag);
    if (spBag && dwEventId >= 1 && dwEventId <= 3)
        spBag->SetDWord("strWindowHandle",
                        dwEventId == CWindowPicture::kEventUnselected ? 0 : m_picture.TargetValue());
    RaiseEvent(dwEventId, spBag);
    return S_OK;
}
