// What the form generator writes: the layout file "irforms.frm" holding
// every form, and one SVG picture per page, from the same laid-out boxes.
#pragma once

#include <string>
#include <vector>

#include "FormSource.h"

namespace formgen {

// The layout file's text (CR LF line ends), forms in the given order.
std::string LayoutFileText(const std::vector<TForm>& Forms);
// The picture file name of a page: "<FORM>-<n>.svg".
std::string PictureName(const TForm& Form, const TPage& Page);
// The page picture: the page's own drawing and an empty outline for each box.
std::string PictureText(const TForm& Form, const TPage& Page);

}  // namespace formgen
