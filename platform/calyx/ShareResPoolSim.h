// Control surface of the shared-resource pool: what the host fills it with.
#pragma once

#include <string>

#include "calyx/AVShareResPool.h"
#include "com/Export.h"

namespace calyx::sim {

// Fills the pool as the host does: for each texture number a 16 x 16 texture of one colour
// (ShareResColor) labelled "pool texture N" in draw records (tessel/sim.h), and the font strings "Not joined" (0) and "Noisy" (1). The pool is there
// from now on.
FOLIO_EXPORT void FillShareResPool();
// The colour of a texture FillShareResPool makes; 0 for another number.
FOLIO_EXPORT DWORD ShareResColor(UINT nId);
// One entry: the pool takes the texture over (null removes the entry); an empty text removes
// a font string. The pool is there from now on.
FOLIO_EXPORT void SetShareResTexture(UINT nId, HGTEXTURE hTexture);
FOLIO_EXPORT void SetShareResFontString(UINT nId, const std::wstring& text);
// Empties the pool and takes it away (GetInstance answers null).
FOLIO_EXPORT void ClearShareResPool();

}  // namespace calyx::sim
