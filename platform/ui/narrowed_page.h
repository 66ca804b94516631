#pragma once

class QWidget;

namespace vitaplena::ui {

// A page whose controls stand at fixed places, inside a tab control that is
// made narrower than laid out (a small screen): whenever the page is
// narrower than its size now, the controls it shows stand where
// narrowedPlaces puts them (grids, lists, text areas and frames give up
// width down to their minimum size hint, the others down to their size
// hint), so that nothing is cut at its right edge. At its width now or
// wider, every control is back at its place.
void narrowWhenNarrower(QWidget* page);

}  // namespace vitaplena::ui
