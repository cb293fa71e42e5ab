#include "resources/aminomap/aminomap_resources.h"

namespace resources::aminomap {

const Menu& AminomapMenu() {
  static const Menu menu{
      102,
      {
          {"&File",
           {{kNew, "New"},
            {0, {}},
            {kOpenContourMap, "Open &Contour Map..."},
            {kSaveContourMap, "Sa&ve Contour Map As..."},
            {0, {}},
            {kPlaceNewSequences, "Open &New Seq(s) to Project into Contour map..."},
            {kShowProjected, "&Display(Open) Coord. of Projected Seq(s)..."},
            {0, {}},
            {kOpenSeqInfo, "&Open SeqInfo for Nominal Lumaplot"},
            {kOpenSequences, "O&pen  Seq(s) for Nominal Lumaplot..."},
            {kAppendSequences, "&Append Seq(s) for Noninal Lumaplot..."},
            {0, {}},
            {kExit, "&Exit"}}},
          {"&Edit", {{kCopyToClipboard, "&Copy to Clipboard"}}},
          {"&Projection",
           {{kContinue, "&Continue Nominal Lumaplot"},
            {kRestart, "&Restart Nominal Lumaplot "},
            {0, {}},
            {kSettings, "Settings..."},
            {0, {}},
            {kZoom, "&Zoom In/Out"}}},
          {"&Options",
           {{kProteinNames, "&Protein &Names..."},
            {0, {}},
            {kCentre, "&Center Projection ..."},
            {0, {}},
            {kPaintCluster, "Paint C&luster..."},
            {0, {}},
            {kAnnotation, "Annotation On/Off"}}},
          {"Help", {{kAbout, "About..."}}},
      }};
  return menu;
}

// A framed plane with four groups of markers, in palette letters
// (0 black, 3 dark yellow, d red, e green, g blue, h magenta, j white).
const IconImage& ProgramIcon() {
  static const IconImage icon{
      "Icon_1",
      32,
      32,
      {
          "................................", ".000000000000000000000000000000.",
          ".0jjjjjjjjjjjjjjjjjjjjjjjjjjjj0.", ".0jjjjjjjjjjjjjjjjjjjjjjjjjjjj0.",
          ".0jjdddjjjjjjjjjjjjjjjjjhhhjjj0.", ".0jjdjdjjjjjjjjjjjjjjjjjhjhjjj0.",
          ".0jjdddjjdddjjjjjjjjhhhjhhhjjj0.", ".0jjjjjjjdjdjjjjjjjjhjhjjjjjjj0.",
          ".0jjjjjjjdddjjjjjjjjhhhjjhhhjj0.", ".0jjjdddjjjjjjjjjjjjjjjjjhjhjj0.",
          ".0jjjdjdjjjjjjjjjjjjjjjjjhhhjj0.", ".0jjjdddjj000000000000jjjjjjjj0.",
          ".0jjjjjjjj0jjjjjjjjjj0jjjjjjjj0.", ".0jjjjjjjj0jjjjjjjjjj0jjjjjjjj0.",
          ".0jjjjjjjj0jjj333jjjj0jjjjjjjj0.", ".0jjjjjjjj0jjj3j3jjjj0jjjjjjjj0.",
          ".0jjjjjjjj0jjj333jjjj0jjjjjjjj0.", ".0jjjjjjjj0jjjjjjjjjj0jjjjjjjj0.",
          ".0jjjjjjjj0jjjjjjjjjj0jjjjjjjj0.", ".0jjjjjjjj000000000000jjjjjjjj0.",
          ".0jjgggjjjjjjjjjjjjjjjjjjjjjjj0.", ".0jjgjgjjjjjjjjjjjjjjjjjeeejjj0.",
          ".0jjgggjjgggjjjjjjjjjjjjejejjj0.", ".0jjjjjjjgjgjjjjjjjjeeejeeejjj0.",
          ".0jjjjjjjgggjjjjjjjjejejjjjjjj0.", ".0jjjgggjjjjjjjjjjjjeeejjeeejj0.",
          ".0jjjgjgjjjjjjjjjjjjjjjjjejejj0.", ".0jjjgggjjjjjjjjjjjjjjjjjeeejj0.",
          ".0jjjjjjjjjjjjjjjjjjjjjjjjjjjj0.", ".0jjjjjjjjjjjjjjjjjjjjjjjjjjjj0.",
          ".000000000000000000000000000000.", "................................",
      }};
  return icon;
}

}  // namespace resources::aminomap
