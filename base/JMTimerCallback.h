// The host timer's listener adapter: JMTimer calls OnTimer with the owner's own timer number.
//
//     CJMTimerCallbackPtr<COwner> m_spTimerCallback{this};
//     m_spTimerCallback->BindOnTimer(&COwner::OnTimer);
//     JMTimer::SetInterval(500, m_spTimerCallback, 1);
//     ...
//     m_spTimerCallback.Teardown([](auto* cb) { JMTimer::EraseTimerCallback(cb); });
#pragma once

#include "base/ListenerAdapter.h"
#include "hearth/JMTimer.h"

FOLIO_ADAPTER_KIND(CJMTimerCallback, IJMTimerCallback, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnTimer, (DWORD dwTimerId), (dwTimerId))
};
FOLIO_ADAPTER_PTR(CJMTimerCallback);
