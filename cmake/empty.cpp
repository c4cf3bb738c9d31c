// libfolio.so is made of the whole plug-in library; this unit only gives the target a source.
