// The return page screens, for the screen catalogue; each form's page
// screen adds its line here.
#include "screens/framework/ScreenRegistry.h"
#include "screens/pages/f_SA100.h"
#include "screens/pages/f_SA101.h"
#include "screens/pages/f_SA102.h"
#include "screens/pages/f_SA103.h"
#include "screens/pages/f_SA104.h"
#include "screens/pages/f_SA105.h"
#include "screens/pages/f_SA106.h"
#include "screens/pages/f_SA107.h"
#include "screens/pages/f_SA108.h"
#include "screens/pages/f_SA109.h"
#include "screens/pages/f_R40.h"
#include "screens/pages/f_SA800.h"
#include "screens/pages/f_SA801.h"

// Fills the screen catalogue: each line ties a screen class to the string it is registered under,
// and the two are spelled alike. A header may bring several screens, so it needs one line per
// class: f_SA801.h gives TfSA801 to TfSA804, and f_R40.h gives TfSA303 besides the two R40
// screens. The base TfListItemReturnForm is left out, since it only carries behaviour its derived
// screens share. A new screen needs both its include and its line.
void RegisterReturnPageScreens(TScreenRegistry& Registry) {
    Registry.Add<TfSA100>("TfSA100");
    Registry.Add<TfSA101>("TfSA101");
    Registry.Add<TfSA101M>("TfSA101M");
    Registry.Add<TfSA102>("TfSA102");
    Registry.Add<TfSA103>("TfSA103");
    Registry.Add<TfSA103L>("TfSA103L");
    Registry.Add<TfSA104>("TfSA104");
    Registry.Add<TfSA104F>("TfSA104F");
    Registry.Add<TfSA105>("TfSA105");
    Registry.Add<TfSA106>("TfSA106");
    Registry.Add<TfSA107>("TfSA107");
    Registry.Add<TfSA108>("TfSA108");
    Registry.Add<TfSA109>("TfSA109");
    Registry.Add<TfSA800>("TfSA800");
    Registry.Add<TfSA800TP>("TfSA800TP");
    Registry.Add<TfSA800PS>("TfSA800PS");
    Registry.Add<TfSA801>("TfSA801");
    Registry.Add<TfSA802>("TfSA802");
    Registry.Add<TfSA803>("TfSA803");
    Registry.Add<TfSA804>("TfSA804");
    Registry.Add<TfR40>("TfR40");
    Registry.Add<TfR40CG>("TfR40CG");
    Registry.Add<TfSA303>("TfSA303");
}
