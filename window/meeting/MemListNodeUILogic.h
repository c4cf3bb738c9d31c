// The member rows of the host's discussion and group member lists during a conference
// (CDiscMemListNodeUILogic, CGroupMemListNodeUILogic): one design, the group's differences
// switched by the row's kind. A row lays out and paints one member's node (avatar, badge,
// name, media and audio icons, the microphone button of the right holder, the noise label,
// the absent text), answers the pointer with hit areas and tooltips, turns a click on the
// button into a request at its node manager, and follows the node data and the
// meeting-control events. UI thread only.
#pragma once

#include "ConfDiscMemListNode.h"
#include "IConfGroupAndDiscussChangKongLogic.h"
#include "IMemListNodeUILogic.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/ProvideClassInfo.h"
#include "window/meeting/ChangkongAdapters.h"
#include "zk/MemListNode.h"
#include "zk/ZKText.h"
#include "zk/ZKTexture.h"

// The areas of the last layout, in the node's own coordinates; empty where nothing goes.
struct MemListRowAreas {
    RECT lead{}, avatar{}, badge{}, name{}, absent{}, noise{}, media{}, audio{}, button{};
};

// What both rows hold and do; the kind decides where the two lists differ.
class CMemListNodeRow {
public:
    enum class EKind { Discussion, Group };

    // The row's shared resources: the absent text and the noise label, the icons and the
    // microphone button's pictures.
    struct Resources {
        CJMComPtr<IZKFontString> spAbsentText;
        CJMComPtr<IZKFontString> spNoiseLabel;
        CJMComPtr<IZKTexture> spVideo, spSpeaking, spBlocked;
        CJMComPtr<IZKTexture> spMicOff, spMicOnHover, spMicOnPressed, spMicOffHover, spMicOffPressed;
    };

    explicit CMemListNodeRow(EKind kind);
    ~CMemListNodeRow();
    CMemListNodeRow(const CMemListNodeRow&) = delete;
    CMemListNodeRow& operator=(const CMemListNodeRow&) = delete;

    void SetResources(const Resources& res) { m_res = res; }
    const Resources& GetResources() const { return m_res; }

    // --- the list's operations ---
    HRESULT SetLayoutEvent(BOOL* pbHandled);
    HRESULT SetPaintEvent(HGCANVAS hCanvas, BOOL* pbHandled);
    HRESULT SetMouseMoveEvent(BOOL* pbHandled);
    HRESULT SetExtData(IJMData* pData);
    HRESULT SetClickEvent(BOOL* pbHandled);
    HRESULT SetMouseEnterEvent(BOOL* pbHandled);
    HRESULT SetMouseLeaveEvent(BOOL* pbHandled);
    HRESULT AttachNodeElement(IZKMemListNodeElement* pElement);
    HRESULT DetachNodeElement(IZKMemListNodeElement** ppElement);

    // --- the node manager's setters ---
    BOOL SetMouseClickSinkImpl(IGroupMouseClickEvent* pSink);
    HRESULT AttachChangkongLogicImpl(IConfGroupAndDiscussChangKongLogic* pLogic);
    HRESULT SetCangkongRightImpl(BOOL bHaveRight);
    HRESULT ResetMicNoisyImpl();

    // --- the meeting-control events ---
    HRESULT OnChangkongAdminStateChange(BOOL bAdmin);
    HRESULT OnMicNoisyEvent(ULONGLONG u64Uin, BOOL bNoisy, DWORD dwTimeSec);
    HRESULT OnMicNoisyEventRefresh(DWORD dwTimeSec);
    HRESULT OnIgnoredSendError(ULONGLONG, DWORD, DWORD) { return S_OK; }
    HRESULT OnIgnoredChangeMic(ULONGLONG, BOOL) { return S_OK; }
    HRESULT OnIgnoredRoomMicState(BOOL) { return S_OK; }
    HRESULT OnIgnoredRefuse(ULONGLONG) { return S_OK; }

    // The area under a point of the node (MemListRowArea); sets bHoverButton on the way.
    DWORD HitTestArea(POINT pt);

    const MemListRowAreas& Areas() const { return m_areas; }
    int CurrentMicId() const { return m_nCurrentMicId; }
    DWORD Flags() const { return m_dwFlags; }
    BOOL HasRight() const { return m_bHaveRight; }
    BOOL IsHover() const { return m_bHover; }
    BOOL IsHoverButton() const { return m_bHoverButton; }
    BOOL IsNoisy() const { return m_bNoisy; }

protected:
    bool IsGroup() const { return m_kind == EKind::Group; }
    LPCWSTR ClassName() const { return IsGroup() ? L"CGroupMemListNodeUILogic" : L"CDiscMemListNodeUILogic"; }
    // The member that clicks and noise concern: the node key's account (group: its low half
    // for an account node, 0 for a phone node).
    ULONGLONG NodeMember() const;
    BOOL PointerInNode(POINT* pPt) const;
    void Repaint() const;
    void PaintAvatar(HGCANVAS hCanvas) const;
    void PaintGroupName(HGCANVAS hCanvas, IUnknown* pName) const;
    // The picture of the audio place: the button's for the right holder, else an icon.
    IZKTexture* AudioPicture(RECT* pRect) const;

    EKind m_kind;
    Resources m_res;
    CJMComPtr<IGroupMouseClickEvent> m_spClickSink;
    MemListRowAreas m_areas;
    int m_nCurrentMicId = 2;
    BOOL m_bHaveRight = FALSE;
    BOOL m_bHover = FALSE;
    BOOL m_bHoverButton = FALSE;
    BOOL m_bNoisy = FALSE;
    DWORD m_dwNoisyTime = 0;
    ULONGLONG m_u64Member = 0;
    CJMComPtr<IZKMemListNodeElement> m_spElement;
    DWORD m_dwFlags = 0;
    CJMComPtr<IConfGroupAndDiscussChangKongLogic> m_spLogic;
    CConfGroupAndDiscussChangKongLogicEventPtr<CMemListNodeRow> m_spListener{this};
};

// The COM class of one list's rows.
template <CMemListNodeRow::EKind kKind, class IOwn>
class TMemListNodeUILogic : public com::CComObjectRootEx,
                            public IOwn,
                            public IGroupDiscussItemEvent,
                            public com::IProvideClassInfoImpl<>,
                            public CMemListNodeRow {
public:
    FOLIO_COM_MAP(TMemListNodeUILogic, IOwn, com::Via<IMemListNodeUILogic, IOwn>, IGroupDiscussItemEvent,
                  IProvideClassInfo)

    TMemListNodeUILogic() : CMemListNodeRow(kKind) {}

    // --- IMemListNodeUILogic ---
    HRESULT STDMETHODCALLTYPE SetLayoutEvent(BOOL* pbHandled) override { return CMemListNodeRow::SetLayoutEvent(pbHandled); }
    HRESULT STDMETHODCALLTYPE SetPaintEvent(HGCANVAS hCanvas, BOOL* pbHandled) override {
        return CMemListNodeRow::SetPaintEvent(hCanvas, pbHandled);
    }
    HRESULT STDMETHODCALLTYPE SetMouseMoveEvent(BOOL* pbHandled) override {
        return CMemListNodeRow::SetMouseMoveEvent(pbHandled);
    }
    HRESULT STDMETHODCALLTYPE SetExtData(IJMData* pData) override { return CMemListNodeRow::SetExtData(pData); }
    HRESULT STDMETHODCALLTYPE SetClickEvent(BOOL* pbHandled) override { return CMemListNodeRow::SetClickEvent(pbHandled); }
    HRESULT STDMETHODCALLTYPE SetMouseEnterEvent(BOOL* pbHandled) override {
        return CMemListNodeRow::SetMouseEnterEvent(pbHandled);
    }
    HRESULT STDMETHODCALLTYPE SetMouseLeaveEvent(BOOL* pbHandled) override {
        return CMemListNodeRow::SetMouseLeaveEvent(pbHandled);
    }
    HRESULT STDMETHODCALLTYPE AttachNodeElement(IZKMemListNodeElement* pElement) override {
        return CMemListNodeRow::AttachNodeElement(pElement);
    }
    HRESULT STDMETHODCALLTYPE DetachNodeElement(IZKMemListNodeElement** ppElement) override {
        return CMemListNodeRow::DetachNodeElement(ppElement);
    }

    // --- IGroupDiscussItemEvent ---
    BOOL STDMETHODCALLTYPE SetMouseClickSink(IGroupMouseClickEvent* pSink) override {
        return SetMouseClickSinkImpl(pSink);
    }
    HRESULT STDMETHODCALLTYPE AttachChangkongLogic(IConfGroupAndDiscussChangKongLogic* pLogic) override {
        return AttachChangkongLogicImpl(pLogic);
    }
    HRESULT STDMETHODCALLTYPE SetCangkongRight(BOOL bHaveRight) override { return SetCangkongRightImpl(bHaveRight); }
    HRESULT STDMETHODCALLTYPE ResetMicNoisy() override { return ResetMicNoisyImpl(); }
};

// Loads the row's shared resources from the host's pool; FALSE (nothing loaded) without one.
BOOL LoadRowResources(CMemListNodeRow& row);

using CDiscMemListNodeUILogic = TMemListNodeUILogic<CMemListNodeRow::EKind::Discussion, IDiscMemListNodeUILogic>;
using CGroupMemListNodeUILogic = TMemListNodeUILogic<CMemListNodeRow::EKind::Group, IGroupMemListNodeUILogic>;
