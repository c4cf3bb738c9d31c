/*
 * Plays the host's modal message boxes without drawing them: each box is recorded and answered by
 * a handler, a queued answer or its first button. The public box functions all go through ShowBox,
 * which records the box, runs due loop tasks and the handler without the lock, and then writes the
 * answer into the record. A record is found again by its index together with the generation at
 * opening, which also lets a box object close it later. Records, queues and handler share one
 * process-wide state behind a mutex.
 */
#include "vovido/MessageBox.h"

#include <deque>
#include <functional>
#include <mutex>
#include <utility>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "quillon/MessageLoop.h"
#include "vovido/MessageBoxSim.h"

namespace {

using vovido::sim::MessageBoxShown;

struct Boxes {
    std::mutex lock;
    std::vector<MessageBoxShown> shown;
    // Answers and check states are separate queues: MessageBoxExW takes from both, while the other
    // box functions leave the check states alone.
    std::deque<INT> answers;
    std::deque<bool> checks;
    vovido::sim::MessageBoxHandler handler;
    unsigned generation = 0;  // moves on every clear, so a box open across it is not written back
};

Boxes& TheBoxes() {
    static auto* boxes = new Boxes;
    return *boxes;
}

INT FirstButton(UINT uType) {
    // The low four bits hold the button set; icon and default-button bits are masked off. MB_YESNO
    // with MB_ICONQUESTION is 0x24, which leaves 4, MB_YESNO, and so IDYES.
    switch (uType & 0x0F) {
        case MB_ABORTRETRYIGNORE: return IDABORT;
        case MB_YESNOCANCEL:
        case MB_YESNO: return IDYES;
        case MB_RETRYCANCEL: return IDRETRY;
        default: return IDOK;
    }
}

// The nested loop of a modal box: what is due runs while the box is open.
void RunNestedLoop() {
    Quillon::MessageLoop* loop = Quillon::MessageLoop::Current();
    if (loop != nullptr && loop->IsLoopThread()) loop->RunUntilIdle();
}

// Shows one box: records it, runs the nested loop and the user's answer, and writes the
// answer back. A box that may stay open and is answered so is left open.
// `onOpen`, when given, runs once the box is recorded, before the nested loop; a box that
// code closed meanwhile answers Cancel.
INT ShowBox(IUnknown* pParent, HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT uType, bool bHandedOut,
            std::size_t& index, unsigned& generation, const std::function<void()>& onOpen = {}) {
    Boxes& boxes = TheBoxes();
    MessageBoxShown box;
    box.pParent = pParent;
    box.hOwner = hOwner;
    box.text = pszText != nullptr ? pszText : L"";
    box.caption = pszCaption != nullptr ? pszCaption : L"";
    box.uType = uType;
    box.bHandedOut = bHandedOut;

    vovido::sim::MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> guard(boxes.lock);
        // Both are references to the caller's variables and must be filled before onOpen runs,
        // because that callback binds the box object with them.
        index = boxes.shown.size();
        generation = boxes.generation;
        boxes.shown.push_back(box);
        // Copied so that it can run without the lock; a handler set while this box is open applies
        // from the next box on.
        handler = boxes.handler;
    }
    if (onOpen) onOpen();

    RunNestedLoop();
    // The handler may open, close or clear boxes itself, as the lock is not held here. Its 0 means
    // no answer, which leaves the choice to the queue.
    INT nAnswer = handler ? handler(box) : 0;
    RunNestedLoop();

    std::lock_guard<std::mutex> guard(boxes.lock);
    // The queue is read only now, so an answer queued while the box was open still counts, and a
    // box nested inside this one takes its answer first. An answer from the handler leaves the
    // queue untouched.
    if (nAnswer == 0 && !boxes.answers.empty()) {
        nAnswer = boxes.answers.front();
        boxes.answers.pop_front();
    }
    // Staying open is kept only with bHandedOut set; otherwise it falls back to the first button,
    // so an MB_YESNO box gives IDYES. A queued 0 ends the same way.
    if (nAnswer == 0 || (nAnswer == MSGBOX_STAYS_OPEN && !bHandedOut)) nAnswer = FirstButton(uType);
    // False when the list was cleared while the box was open; the answer is then returned but
    // written nowhere.
    const bool bCurrent = generation == boxes.generation && index < boxes.shown.size();
    // Only with onOpen can the holder close the box during this call. Close has already cleared
    // bOpen, so just the answer is left to write. Cancel overrides the answer chosen above, even
    // one already taken from the queue.
    if (onOpen && bCurrent && boxes.shown[index].bClosedByPlugin) {
        boxes.shown[index].nAnswer = IDCANCEL;
        return IDCANCEL;
    }
    if (bCurrent) {
        boxes.shown[index].bOpen = nAnswer == MSGBOX_STAYS_OPEN;
        boxes.shown[index].nAnswer = nAnswer;
    }
    return nAnswer;
}

// The box the plug-in holds: it closes the record it was shown as.
class CMessageBoxObject : public com::CComObjectRootEx, public IJMMessageBox {
public:
    FOLIO_COM_MAP(CMessageBoxObject, IJMMessageBox)

    void Bind(std::size_t index, unsigned generation) {
        m_index = index;
        m_generation = generation;
    }

    HRESULT STDMETHODCALLTYPE Close() override {
        Boxes& boxes = TheBoxes();
        std::lock_guard<std::mutex> guard(boxes.lock);
        // A box that was answered, closed before or forgotten by a clear gives S_FALSE and no
        // record changes, so a second Close has no effect.
        if (m_generation != boxes.generation || m_index >= boxes.shown.size() || !boxes.shown[m_index].bOpen)
            return S_FALSE;
        boxes.shown[m_index].bOpen = false;
        boxes.shown[m_index].bClosedByPlugin = true;
        return S_OK;
    }

private:
    // Until Bind is called these values could name another box's record, so the object must be
    // bound before its pointer is given out.
    std::size_t m_index = 0;
    unsigned m_generation = 0;
};

}  // namespace

namespace Util::Misc {

INT MessageBoxW(IUnknown* pParent, LPCWSTR pszText, LPCWSTR pszCaption, UINT uType) {
    std::size_t index = 0;
    unsigned generation = 0;
    return ShowBox(pParent, nullptr, pszText, pszCaption, uType, false, index, generation);
}

INT MessageBoxW(IUnknown* pParent, IJMMessageBox** ppBox, LPCWSTR pszText, LPCWSTR pszCaption, UINT uType) {
    if (ppBox != nullptr) *ppBox = nullptr;
    CJMComPtr<com::CComObjectNoLock<CMessageBoxObject>> spBox;
    // Failing to make the object is no error: the box is shown as a plain one, *ppBox stays null,
    // and with bHandedOut false it cannot stay open.
    if (ppBox != nullptr && FAILED(com::MakeObject(spBox))) spBox = nullptr;
    std::size_t index = 0;
    unsigned generation = 0;
    const INT nAnswer = ShowBox(pParent, nullptr, pszText, pszCaption, uType, spBox != nullptr, index, generation);
    if (spBox) {
        // Bound only after ShowBox returns, so code running while the box is shown still finds
        // *ppBox null. Close therefore has an effect only on a box that was answered
        // MSGBOX_STAYS_OPEN.
        spBox->Bind(index, generation);
        *ppBox = spBox.Detach();
    }
    return nAnswer;
}

INT MessageBoxByHwnd(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT uType) {
    std::size_t index = 0;
    unsigned generation = 0;
    return ShowBox(nullptr, hOwner, pszText, pszCaption, uType, false, index, generation);
}

INT MessageBoxByHwnd(HWND hOwner, IJMMessageBox** ppBox, LPCWSTR pszText, LPCWSTR pszCaption, UINT uType) {
    if (ppBox == nullptr) return MessageBoxByHwnd(hOwner, pszText, pszCaption, uType);
    *ppBox = nullptr;
    CJMComPtr<com::CComObjectNoLock<CMessageBoxObject>> spBox;
    // Without an object the box is still shown, and *ppBox stays null.
    if (FAILED(com::MakeObject(spBox))) return MessageBoxByHwnd(hOwner, pszText, pszCaption, uType);
    std::size_t index = 0;
    unsigned generation = 0;
    // Runs once the record exists and before the nested loop, so a task of that loop can call
    // Close through *ppBox while this call still waits. The captures are by reference because
    // ShowBox fills index and generation only after the lambda is made.
    return ShowBox(nullptr, hOwner, pszText, pszCaption, uType, false, index, generation, [&] {
        spBox->Bind(index, generation);
        // This reference is the caller's; spBox gives up its own on return. By then the box is no
        // longer open, so a later Close gives S_FALSE.
        spBox->AddRef();
        *ppBox = spBox.p();
    });
}

INT MessageBoxExW(IUnknown* pParent, LPCWSTR pszText, LPCWSTR pszCaption, UINT uType, IJMData* pOptions,
                  IJMData** ppResult) {
    if (ppResult != nullptr) *ppResult = nullptr;
    std::wstring checkText;
    CJMBSTR bsCheck;
    // Without options or without this text the check text stays empty, and the box is shown all
    // the same.
    if (pOptions != nullptr && SUCCEEDED(pOptions->GetString("checkButtonText", &bsCheck)) && bsCheck.m_str != nullptr)
        checkText = bsCheck.m_str;
    std::size_t index = 0;
    unsigned generation = 0;
    const INT nAnswer = ShowBox(pParent, nullptr, pszText, pszCaption, uType, false, index, generation);
    bool bChecked = false;
    {
        Boxes& boxes = TheBoxes();
        std::lock_guard<std::mutex> guard(boxes.lock);
        // Read after the box is answered, so a handler can still queue the state. One is taken
        // even when there is no check text; an empty queue means unchecked.
        if (!boxes.checks.empty()) {
            bChecked = boxes.checks.front();
            boxes.checks.pop_front();
        }
        // ShowBox has let go of the lock since it wrote the answer, so the record has to be
        // checked again in case of a clear in between.
        if (generation == boxes.generation && index < boxes.shown.size()) {
            boxes.shown[index].checkText = checkText;
            boxes.shown[index].bChecked = bChecked;
        }
    }
    CJMComPtr<IJMData> spResult;
    // A result bag that cannot be made leaves *ppResult null, while the answer is returned as
    // usual.
    if (ppResult != nullptr && Util::Data::CreateJMData(&spResult) && spResult) {
        spResult->SetBool("bCheckButtonRetVal", bChecked ? TRUE : FALSE);
        *ppResult = spResult.Detach();
    }
    return nAnswer;
}

}  // namespace Util::Misc

namespace vovido::detail {

INT MessageBoxOverWindow(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT uType) {
    std::size_t index = 0;
    unsigned generation = 0;
    return ShowBox(nullptr, hOwner, pszText, pszCaption, uType, false, index, generation);
}

}  // namespace vovido::detail

namespace vovido::sim {

void SetMessageBoxHandler(MessageBoxHandler handler) {
    // Declared before the guard and so destroyed after the unlock: destroying the old handler runs
    // the destructors of what it captured, and one that called back into these functions would
    // otherwise lock the mutex twice.
    MessageBoxHandler old;
    std::lock_guard<std::mutex> guard(TheBoxes().lock);
    old = std::exchange(TheBoxes().handler, std::move(handler));
}

void QueueMessageBoxCheck(bool bChecked) {
    std::lock_guard<std::mutex> guard(TheBoxes().lock);
    TheBoxes().checks.push_back(bChecked);
}

void QueueMessageBoxAnswer(INT nButton) {
    std::lock_guard<std::mutex> guard(TheBoxes().lock);
    TheBoxes().answers.push_back(nButton);
}

std::vector<MessageBoxShown> MessageBoxes() {
    std::lock_guard<std::mutex> guard(TheBoxes().lock);
    return TheBoxes().shown;
}

void DropMessageBoxAnswers() {
    std::lock_guard<std::mutex> guard(TheBoxes().lock);
    // Records, check states and the handler stay as they are.
    TheBoxes().answers.clear();
}

void ClearMessageBoxes() {
    std::lock_guard<std::mutex> guard(TheBoxes().lock);
    TheBoxes().shown.clear();
    TheBoxes().answers.clear();
    TheBoxes().checks.clear();
    // Cuts off boxes still open and objects still held: one bound to index 0 in generation 0 finds
    // generation 1, and its Close leaves a new box at index 0 alone. The handler survives the
    // clear.
    ++TheBoxes().generation;
}

int OpenMessageBoxCount() {
    std::lock_guard<std::mutex> guard(TheBoxes().lock);
    int n = 0;
    // A box counts from the moment it is recorded until its answer is written, or until Close when
    // it was left open.
    for (const MessageBoxShown& box : TheBoxes().shown) n += box.bOpen ? 1 : 0;
    return n;
}

}  // namespace vovido::sim
