// The host's extended message box: set up by the caller, run modally over a nested loop.
#include "zk/MsgBoxEx.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "quillon/MessageLoop.h"
#include "zk/MsgBoxExSim.h"

namespace {

constexpr INT kButtonCancel = 2;

struct BoxWorld {
    std::mutex mu;
    std::vector<zk::sim::MsgBoxExShown> shown;
    std::deque<zk::sim::MsgBoxExAnswer> answers;
    // Bumped by every clear, so a box opened before one does not write into the new list.
    unsigned generation = 0;
};

BoxWorld& World() {
    static BoxWorld world;
    return world;
}

void RunDueTasks() {
    if (Quillon::MessageLoop* loop = Quillon::MessageLoop::Current(); loop != nullptr && loop->IsLoopThread())
        loop->RunUntilIdle();
}

class CMsgBoxEx : public com::CComObjectRootEx, public IJMMsgBoxEx {
public:
    FOLIO_COM_MAP(CMsgBoxEx, IJMMsgBoxEx)

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, DWORD) override {
        m_spParent = pParent;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetName(LPCWSTR pszName) override { return Set(m_setup.name, pszName); }
    HRESULT STDMETHODCALLTYPE SetCheckText(LPCWSTR pszText) override { return Set(m_setup.checkText, pszText); }
    HRESULT STDMETHODCALLTYPE SetCheckBoxVisible(BOOL bVisible) override {
        m_setup.bCheckBoxVisible = bVisible != FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetCheckBoxChecked(BOOL bChecked) override {
        m_setup.bCheckBoxChecked = bChecked != FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetPromptText(LPCWSTR pszText) override { return Set(m_setup.prompt, pszText); }
    HRESULT STDMETHODCALLTYPE SetTitle(LPCWSTR pszTitle) override { return Set(m_setup.title, pszTitle); }
    HRESULT STDMETHODCALLTYPE SetOkText(LPCWSTR pszText) override { return Set(m_setup.okText, pszText); }
    HRESULT STDMETHODCALLTYPE SetCancelText(LPCWSTR pszText) override { return Set(m_setup.cancelText, pszText); }
    HRESULT STDMETHODCALLTYPE SetStyle(DWORD dwStyle) override {
        m_setup.dwStyle = dwStyle;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE DoModal(IZKElement* pParent, INT* pnButton, IJMData** ppResult) override {
        if (ppResult != nullptr) *ppResult = nullptr;
        if (m_bOpen) return E_UNEXPECTED;
        CJMComPtr<IJMMsgBoxEx> spSelf(this);  // the caller may let go of the box while it is open

        zk::sim::MsgBoxExShown shown = m_setup;
        IZKElement* pOver = pParent != nullptr ? pParent : m_spParent.p();
        shown.pParent = pOver;
        if (pOver != nullptr) {
            CJMBSTR bsName;
            if (SUCCEEDED(pOver->GetName(&bsName)) && bsName.m_str != nullptr) shown.parentName = bsName.m_str;
        }
        shown.bOpen = true;
        zk::sim::MsgBoxExAnswer answer;
        answer.bChecked = m_setup.bCheckBoxChecked;
        {
            BoxWorld& w = World();
            std::lock_guard<std::mutex> lock(w.mu);
            m_generation = w.generation;
            m_index = w.shown.size();
            w.shown.push_back(shown);
            if (!w.answers.empty()) {
                answer = std::move(w.answers.front());
                w.answers.pop_front();
            }
        }
        m_bOpen = true;
        m_bClosed = false;

        RunDueTasks();
        if (answer.whileOpen && !m_bClosed) answer.whileOpen();
        RunDueTasks();

        m_bOpen = false;
        const INT nButton = m_bClosed ? kButtonCancel : answer.nButton;
        const bool bChecked = m_bClosed ? m_setup.bCheckBoxChecked : answer.bChecked;
        {
            BoxWorld& w = World();
            std::lock_guard<std::mutex> lock(w.mu);
            if (m_generation == w.generation && m_index < w.shown.size()) {
                zk::sim::MsgBoxExShown& record = w.shown[m_index];
                record.bOpen = false;
                record.bClosedByPlugin = m_bClosed;
                record.nButton = nButton;
                record.bChecked = bChecked;
            }
        }
        if (pnButton != nullptr) *pnButton = nButton;
        if (ppResult != nullptr) {
            CJMComPtr<IJMData> spResult = Util::Data::NewData();
            if (spResult) {
                spResult->SetBool("bCheckButtonRetVal", bChecked ? TRUE : FALSE);
                *ppResult = spResult.Detach();
            }
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Close() override {
        if (!m_bOpen) return S_FALSE;
        m_bClosed = true;
        return S_OK;
    }

private:
    static HRESULT Set(std::wstring& field, LPCWSTR pszText) {
        field = pszText != nullptr ? pszText : L"";
        return S_OK;
    }

    CJMComPtr<IZKElement> m_spParent;
    zk::sim::MsgBoxExShown m_setup;
    bool m_bOpen = false;
    bool m_bClosed = false;
    unsigned m_generation = 0;
    std::size_t m_index = 0;
};

}  // namespace

namespace zk::sim {

void QueueMsgBoxExAnswer(MsgBoxExAnswer answer) {
    BoxWorld& w = World();
    std::lock_guard<std::mutex> lock(w.mu);
    w.answers.push_back(std::move(answer));
}

std::vector<MsgBoxExShown> MsgBoxesEx() {
    BoxWorld& w = World();
    std::lock_guard<std::mutex> lock(w.mu);
    return w.shown;
}

int OpenMsgBoxExCount() {
    BoxWorld& w = World();
    std::lock_guard<std::mutex> lock(w.mu);
    int n = 0;
    for (const MsgBoxExShown& box : w.shown) n += box.bOpen ? 1 : 0;
    return n;
}

void DropMsgBoxExAnswers() {
    BoxWorld& w = World();
    std::lock_guard<std::mutex> lock(w.mu);
    w.answers.clear();
}

void ClearMsgBoxesEx() {
    BoxWorld& w = World();
    std::lock_guard<std::mutex> lock(w.mu);
    w.shown.clear();
    w.answers.clear();
    ++w.generation;
}

HRESULT CreateMsgBoxEx(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    CJMComPtr<com::CComObjectNoLock<CMsgBoxEx>> spBox;
    const HRESULT hr = com::MakeObject(spBox);
    if (FAILED(hr)) return hr;
    return spBox->QueryInterface(riid, ppv);
}

}  // namespace zk::sim
