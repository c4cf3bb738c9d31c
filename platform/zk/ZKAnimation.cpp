/*
 * Records each slide without moving the window in between: the window jumps to its target
 * rectangle when the slide ends. That end comes either from a task posted to the UI loop or from
 * FinishSlides, and both go through End. The running slides share one list, kept in starting
 * order.
 */
#include "zk/ZKAnimation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "quillon/TaskFactory.h"
#include "zk/ZKAnimationSim.h"

namespace {

struct Slide {
    unsigned id;
    CJMComPtr<IZKWin> spWin;
    RECT rcFrom;
    RECT rcTo;
    INT nSteps;
    CJMComPtr<IZKAnimationEvent> spListener;
};

struct SlideWorld {
    std::vector<Slide> slides;
    unsigned nextId = 1;
    DWORD dwStepMs = 0;  // 0: a slide ends only through FinishSlides
};

SlideWorld& World() {
    static auto* world = new SlideWorld;  // UI thread only; read until the process ends
    return *world;
}

// The rectangle is set first, so a listener that reads the window finds it at the target.
void End(Slide& slide) {
    slide.spWin->SetRect(&slide.rcTo);
    if (slide.spListener) slide.spListener->OnAnimationEvent(ZKAnimation_End);
}

// The slide of that id, when it still runs.
void FinishSlide(unsigned id) {
    std::vector<Slide>& slides = World().slides;
    auto it = std::find_if(slides.begin(), slides.end(), [id](const Slide& s) { return s.id == id; });
    // FinishSlides or ResetSlides may have dropped the slide before its posted task runs; the task
    // then does nothing.
    if (it == slides.end()) return;
    Slide slide = std::move(*it);
    slides.erase(it);
    End(slide);
}

}  // namespace

namespace Util::ZK {

BOOL SlideFrame(IZKWin* pWin, const RECT* prcFrom, const RECT* prcTo, INT nSteps, INT, INT, INT, INT, INT,
                IZKAnimationEvent* pListener) {
    if (pWin == nullptr || prcFrom == nullptr || prcTo == nullptr) return FALSE;
    const unsigned id = World().nextId++;
    World().slides.push_back(
        {id, CJMComPtr<IZKWin>(pWin), *prcFrom, *prcTo, nSteps, CJMComPtr<IZKAnimationEvent>(pListener)});
    // With 10 ms a step, 5 steps end after 50 ms; a count of 0 or less is timed as one step.
    if (World().dwStepMs != 0)
        Quillon::PostTaskToLoop([id] { FinishSlide(id); }, World().dwStepMs * static_cast<DWORD>(std::max(nSteps, 1)));
    return TRUE;
}

}  // namespace Util::ZK

namespace zk::sim {

std::vector<SlideCall> RunningSlides() {
    std::vector<SlideCall> calls;
    for (const Slide& slide : World().slides) calls.push_back({slide.rcFrom, slide.rcTo, slide.nSteps});
    return calls;
}

void FinishSlides() {
    // The list is emptied before any listener runs, so a slide started from a listener stays
    // running and cannot disturb this loop.
    std::vector<Slide> slides = std::move(World().slides);
    World().slides.clear();
    for (Slide& slide : slides) End(slide);
}

void EndSlidesOnTheClock(DWORD dwStepMs) { World().dwStepMs = dwStepMs; }

void ResetSlides() { World().slides.clear(); }

}  // namespace zk::sim
