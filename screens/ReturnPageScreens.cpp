// The return page screens built so far, for the screen factory; each form's
// page screen adds its line here.
#include "screens/ScreenRegistry.h"
#include "screens/f_SA100.h"

void RegisterReturnPageScreens(TScreenRegistry& Registry) { Registry.Add<TfSA100>("TfSA100"); }
