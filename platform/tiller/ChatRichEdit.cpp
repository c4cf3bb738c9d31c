#include "tiller/ChatRichEdit.h"

#include <mutex>

#include "tiller/ChatRichEditSim.h"

namespace {

struct State {
    std::mutex lock;
    std::vector<tiller::sim::ImageIntoEdit> calls;
    BOOL bAnswer = TRUE;
};
State& Edits() {
    static auto* state = new State;  // never destroyed: read until the process ends
    return *state;
}

}  // namespace

namespace Util::ChatRichEdit {

BOOL ImageIntoEditRECtrl(ULONGLONG u64ChatUin, INT nChatType, LPCWSTR pszFileName) {
    std::lock_guard<std::mutex> guard(Edits().lock);
    Edits().calls.push_back({u64ChatUin, nChatType, pszFileName != nullptr ? pszFileName : L""});
    return Edits().bAnswer;
}

}  // namespace Util::ChatRichEdit

namespace tiller::sim {

std::vector<ImageIntoEdit> ImagesIntoEdit() {
    std::lock_guard<std::mutex> guard(Edits().lock);
    return Edits().calls;
}
void SetImageIntoEditAnswer(BOOL bAnswer) {
    std::lock_guard<std::mutex> guard(Edits().lock);
    Edits().bAnswer = bAnswer;
}
void ResetImagesIntoEdit() {
    std::lock_guard<std::mutex> guard(Edits().lock);
    Edits().calls.clear();
    Edits().bAnswer = TRUE;
}

}  // namespace tiller::sim
