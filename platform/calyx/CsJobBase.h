// What every command job of the library shares: it keeps the keys of the requests it sent, and
// when it goes, a request still waiting for its reply is dropped: the reply never comes.
#pragma once

#include <vector>

#include "com/ComTypes.h"
#include "com/Export.h"

namespace calyx {

class FOLIO_EXPORT CCsJobBase {
public:
    CCsJobBase() = default;
    ~CCsJobBase();
    CCsJobBase(const CCsJobBase&) = delete;
    CCsJobBase& operator=(const CCsJobBase&) = delete;

protected:
    // The keys of the job's requests, for the command channel.
    std::vector<DWORD>& Keys() { return m_keys; }

private:
    std::vector<DWORD> m_keys;
};

}  // namespace calyx
