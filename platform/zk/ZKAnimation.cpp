#include "zk/ZKAnimation.h"

#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "zk/ZKAnimationSim.h"

namespace {

struct Slide {
    CJMComPtr<IZKWin> spWin;
    RECT rcFrom;
    RECT rcTo;
    INT nSteps;
    CJMComPtr<IZKAnimationEvent> spListener;
};

std::vector<Slide>& Slides() {
    static auto* slides = new std::vector<Slide>;  // UI thread only; read until the process ends
    return *slides;
}

}  // namespace

namespace Util::ZK {

BOOL SlideFrame(IZKWin* pWin, const RECT* prcFrom, const RECT* prcTo, INT nSteps, INT, INT, INT, INT, INT,
                IZKAnimationEvent* pListener) {
    if (pWin == nullptr || prcFrom == nullptr || prcTo == nullptr) return FALSE;
    Slides().push_back({CJMComPtr<IZKWin>(pWin), *prcFrom, *prcTo, nSteps, CJMComPtr<IZKAnimationEvent>(pListener)});
    return TRUE;
}

}  // namespace Util::ZK

namespace zk::sim {

std::vector<SlideCall> RunningSlides() {
    std::vector<SlideCall> calls;
    for (const Slide& slide : Slides()) calls.push_back({slide.rcFrom, slide.rcTo, slide.nSteps});
    return calls;
}

void FinishSlides() {
    std::vector<Slide> slides = std::move(Slides());
    Slides().clear();
    for (Slide& slide : slides) {
        slide.spWin->SetRect(&slide.rcTo);
        if (slide.spListener) slide.spListener->OnAnimationEvent(ZKAnimation_End);
    }
}

void ResetSlides() { Slides().clear(); }

}  // namespace zk::sim
