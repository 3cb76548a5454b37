// The 48 x 16 pictures of the layer lists: the row kinds, the switch pairs, the palette swatches
// and the linetype and lineweight samples, in the order the lists' image numbers give.
#pragma once
#include <vector>

#include <QIcon>

class CDialSelezionaColore;
class CDialSpessoriLinea;
class CTabellaTipiLinea;

namespace docwindows::layers {

// The size of every picture of the two lists.
inline constexpr int kLayerImageWidth = 48;
inline constexpr int kLayerImageHeight = 16;

// The layers manager's list: blank, current, XRef, MFile, six switch pairs, swatches 1 to 255
// (blank without a palette), the solid line, every linetype, then every lineweight of the table.
std::vector<QIcon> LayerFileImages(const CDialSelezionaColore* palette, const CTabellaTipiLinea* linetypes,
                                   const CDialSpessoriLinea* lineweights);
// The filter list: the filter picture, six switch pairs, then swatches 1 to 255 when a palette
// is given.
std::vector<QIcon> LayerFilterImages(const CDialSelezionaColore* palette);

}  // namespace docwindows::layers
