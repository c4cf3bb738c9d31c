// A view of the video layout for tests: a framework control with an empty element that
// answers ICFVideoCtrl with the type, uin and frame size it is given, records the modes the
// layout sets and the notices it passes on, may ask for the assist frame of a document view,
// and, made as a whiteboard, answers
// ICFWhiteBoardViewCtrl as well (its own operations keep only the member account).
//
//     CJMComPtr<com::CComObjectNoLock<folio::test::CFakeVideoCtrl>> spView;
//     com::MakeObject(spView);
//     spView->Setup(20002, kViewTypeMainVideo, SIZE{640, 480});
#pragma once

#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "TCFVideoCtrl.h"
#include "WhiteBoardCtrls.h"
#include "base/ZKCustomControl.h"

namespace folio::test {

class CFakeVideoCtrl : public TCFVideoCtrl<TZKCustomControl<CFakeVideoCtrl, ICFWhiteBoardViewCtrl>> {
public:
    static constexpr LPCWSTR kClassName = L"FakeVideoCtrl";

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        if (!bWhiteboard && riid == com::IidOf<ICFWhiteBoardViewCtrl>()) {
            if (ppv != nullptr) *ppv = nullptr;
            return E_NOINTERFACE;
        }
        return QueryControl<ICFWhiteBoardViewCtrl, com::Via<ICFVideoCtrl, ICFWhiteBoardViewCtrl>>(riid, ppv);
    }

    // Names the element "Fake_<uin>".
    void Setup(DWORD uin, DWORD type, SIZE size = SIZE{0, 0}, bool whiteboard = false) {
        dwUin = uin;
        dwType = type;
        videoSize = size;
        bWhiteboard = whiteboard;
        if (m_spOwnElement) m_spOwnElement->SetName((L"Fake_" + std::to_wstring(uin)).c_str());
    }

    HRESULT STDMETHODCALLTYPE Create(IZKElement*, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetDisplayMode(INT nMode) override {
        displayModes.push_back(nMode);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetViewMode(INT nMode) override {
        viewModes.push_back(nMode);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetUin(DWORD uin) override {
        dwUin = uin;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUin(DWORD* pdwUin) override {
        if (pdwUin != nullptr) *pdwUin = dwUin;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetVideoFrame(IZKElement**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE GetVideoSize(SIZE* pSize) override {
        if (pSize != nullptr) *pSize = videoSize;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetVideoType(DWORD* pdwType) override {
        if (pdwType != nullptr) *pdwType = dwType;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE NeedAssistFrame(BOOL* pbNeed) override {
        if (pbNeed == nullptr) return E_FAIL;
        *pbNeed = bNeedAssist ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnLayoutNotify(DWORD dwValueA, DWORD dwValueB) override {
        notices.push_back(std::to_string(dwValueA) + ":" + std::to_string(dwValueB));
        return S_OK;
    }

    // ICFWhiteBoardViewCtrl
    HRESULT STDMETHODCALLTYPE DestroyView() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnViewModeChanging(INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetRoomInfo(DWORD, INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetMemberUin(DWORD uin) override {
        dwUin = uin;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMemberUin(DWORD* pdwUin) override { return GetUin(pdwUin); }
    HRESULT STDMETHODCALLTYPE GetSingleWhiteBoard(BOOL* pbSingle) override {
        if (pbSingle == nullptr) return E_FAIL;
        *pbSingle = FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSingleWhiteBoard(BOOL) override { return S_OK; }

    DWORD dwUin = 0;
    DWORD dwType = kViewTypeShared;
    SIZE videoSize{0, 0};
    bool bWhiteboard = false;
    bool bNeedAssist = false;  // as a document view: the panel shows its assist frame
    std::vector<INT> displayModes;
    std::vector<INT> viewModes;
    std::vector<std::string> notices;  // "203:32": message and key
};

}  // namespace folio::test
