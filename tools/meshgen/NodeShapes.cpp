/*
 * Builds the objects of the main mesh table: one mesh for each node shape, followed by the second
 * pieces that some shapes carry. A row of kShapes says how a shape is made: an extruded font
 * glyph, a solid, a plate with an emblem, or a parcel with tape. buildMainTable checks the rows,
 * builds the shapes, adds the second pieces in the order of kShapesWithSecondPiece, and finally
 * brings shape and piece together to a common size and height. Shape numbers are positions in
 * kShapes, so rows must not be reordered.
 */
#include "NodeShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "Extrude.h"
#include "Solids.h"

namespace meshgen {

// The position k in this list is what places a piece: it becomes object kNodeShapes + k, so 43
// gives the first one and 61, at k = 2, gives kNodeShapes + 2. Badge and Package shapes belong
// here; a badge left out would get its plate but no emblem. The length 24 is repeated in the loops
// of buildMainTable.
const int kShapesWithSecondPiece[24] = {43,  49,  61,  72,  89,  93,  97,  99,  102, 105, 109, 126,
                                        132, 133, 141, 142, 143, 145, 160, 165, 169, 170, 181, 186};

namespace {

constexpr float kPi = 3.14159265f;

// Selects the builder in buildMainTable. Badge and Package are the kinds that supply a second
// piece.
enum class Kind { Glyph, Badge, Solid, Package };
enum class Plate { None, Disc, RoundedSquare, Hexagon, Octagon, Diamond, Shield };
enum class Solid {
    None,
    Sphere,
    Cube,
    Cylinder,
    Cone,
    Torus,
    Pyramid,
    Octahedron,
    Capsule,
    HexPrism,
    Cross
};

// One row of kShapes. Fields that a kind does not use hold 0 or None, and checkRecipes leaves
// glyph 0 out of its search for duplicates.
struct ShapeRecipe {
    Kind kind;
    unsigned glyph;  // Font Awesome 4.7 code point (glyphs and badge emblems)
    Plate plate;     // badges: the base the emblem stands on
    Solid solid;
    const char* name;
};

constexpr ShapeRecipe G(unsigned cp, const char* name) {
    return {Kind::Glyph, cp, Plate::None, Solid::None, name};
}
constexpr ShapeRecipe B(Plate p, unsigned cp, const char* name) {
    return {Kind::Badge, cp, p, Solid::None, name};
}
constexpr ShapeRecipe S(Solid s, const char* name) {
    return {Kind::Solid, 0, Plate::None, s, name};
}

// Node shape number -> what it looks like. Genre nodes (catalogue indexing) use 36 business,
// 24 weather, 156 utilities, 37 travel, 62 sports, 111 social networking, 43 reference,
// 83 productivity, 85 photo & video, 165 news, 72 navigation, 64 music, 143 lifestyle,
// 76 health & fitness, 96 games, 118 finance, 69 entertainment, 139 education, 95 books,
// 78 medical, 124 food & drink; 200 is "iOS", 169 "Cydia" (other apps), 201 "Unsorted".
// Badges (B) are the shapes with a second piece: a plate plus an emblem drawn lightened.
const ShapeRecipe kShapes[kNodeShapes] = {
    /*   0 */ S(Solid::Sphere, "sphere"),
    S(Solid::Cube, "cube"),
    /*   2 */ S(Solid::Cylinder, "cylinder"),
    S(Solid::Cone, "cone"),
    /*   4 */ S(Solid::Torus, "torus"),
    S(Solid::Pyramid, "pyramid"),
    /*   6 */ S(Solid::Octahedron, "octahedron"),
    S(Solid::Capsule, "capsule"),
    /*   8 */ S(Solid::HexPrism, "hexagonal prism"),
    S(Solid::Cross, "cross"),
    /*  10 */ G(0xf000, "glass"),
    G(0xf002, "search"),
    G(0xf0e0, "envelope"),
    /*  13 */ G(0xf017, "clock"),
    G(0xf018, "road"),
    G(0xf019, "download"),
    /*  16 */ G(0xf024, "flag"),
    G(0xf025, "headphones"),
    G(0xf028, "volume"),
    /*  19 */ G(0xf029, "qr code"),
    G(0xf02a, "barcode"),
    G(0xf02b, "tag"),
    /*  22 */ G(0xf02c, "tags"),
    G(0xf02e, "bookmark"),
    /*  24 */ G(0xf0c2, "cloud (weather)"),
    /*  25 */ G(0xf02f, "printer"),
    G(0xf031, "font"),
    G(0xf03d, "video camera"),
    /*  28 */ G(0xf03e, "picture"),
    G(0xf040, "pencil"),
    G(0xf042, "contrast"),
    /*  31 */ G(0xf043, "drop"),
    G(0xf047, "move arrows"),
    G(0xf04c, "pause"),
    /*  34 */ G(0xf052, "eject"),
    G(0xf05b, "crosshairs"),
    /*  36 */ G(0xf0b1, "briefcase (business)"),
    /*  37 */ G(0xf072, "plane (travel)"),
    /*  38 */ G(0xf05e, "ban"),
    G(0xf06b, "gift"),
    G(0xf06d, "fire"),
    /*  41 */ G(0xf06e, "eye"),
    G(0xf071, "warning"),
    /*  43 */ B(Plate::Disc, 0xf129, "info badge (reference)"),
    /*  44 */ G(0xf073, "calendar"),
    G(0xf074, "shuffle"),
    G(0xf075, "speech bubble"),
    /*  47 */ G(0xf076, "magnet"),
    G(0xf079, "retweet"),
    /*  49 */ B(Plate::Hexagon, 0xf0e7, "bolt badge"),
    /*  50 */ G(0xf07a, "shopping cart"),
    G(0xf07b, "folder"),
    G(0xf07c, "open folder"),
    /*  53 */ G(0xf080, "bar chart"),
    G(0xf083, "retro camera"),
    G(0xf085, "gears"),
    /*  56 */ G(0xf086, "conversation"),
    G(0xf087, "thumbs up outline"),
    G(0xf08d, "pin"),
    /*  59 */ G(0xf093, "upload"),
    G(0xf094, "lemon"),
    /*  61 */ B(Plate::Disc, 0xf128, "question badge"),
    /*  62 */ G(0xf091, "trophy (sports)"),
    /*  63 */ G(0xf095, "phone handset"),
    /*  64 */ G(0xf001, "music note (music)"),
    /*  65 */ G(0xf09c, "open lock"),
    G(0xf09d, "credit card"),
    G(0xf09e, "feed"),
    /*  68 */ G(0xf0a0, "hard disk"),
    /*  69 */ G(0xf008, "film (entertainment)"),
    /*  70 */ G(0xf0a1, "bullhorn"),
    G(0xf0f3, "bell"),
    /*  72 */ B(Plate::Disc, 0xf124, "location arrow badge (navigation)"),
    /*  73 */ G(0xf0a3, "certificate"),
    G(0xf0ac, "globe"),
    /*  75 */ G(0xf0ae, "task list"),
    /*  76 */ G(0xf21e, "heartbeat (health & fitness)"),
    /*  77 */ G(0xf0b0, "funnel"),
    /*  78 */ G(0xf0fa, "medical kit (medical)"),
    /*  79 */ G(0xf0c1, "chain link"),
    G(0xf0c3, "flask"),
    G(0xf0c4, "scissors"),
    /*  82 */ G(0xf0c5, "copies"),
    /*  83 */ G(0xf14a, "checked box (productivity)"),
    /*  84 */ G(0xf0c6, "paperclip"),
    /*  85 */ G(0xf030, "camera (photo & video)"),
    /*  86 */ G(0xf0c7, "floppy disk"),
    G(0xf0ce, "table"),
    G(0xf0d0, "magic wand"),
    /*  89 */ B(Plate::RoundedSquare, 0xf04b, "play badge"),
    /*  90 */ G(0xf0d1, "truck"),
    G(0xf0e3, "gavel"),
    G(0xf0e4, "gauge"),
    /*  93 */ B(Plate::Octagon, 0xf12a, "exclamation badge"),
    /*  94 */ G(0xf0e8, "sitemap"),
    /*  95 */ G(0xf02d, "book (books)"),
    /*  96 */ G(0xf11b, "game pad (games)"),
    /*  97 */ B(Plate::Disc, 0xf011, "power badge"),
    /*  98 */ G(0xf0e9, "umbrella"),
    /*  99 */ B(Plate::RoundedSquare, 0xf1fa, "at badge"),
    /* 100 */ G(0xf0ea, "clipboard"),
    G(0xf0eb, "light bulb"),
    /* 102 */ B(Plate::Hexagon, 0xf013, "cog badge"),
    /* 103 */ G(0xf0ec, "exchange"),
    G(0xf0ed, "cloud download"),
    /* 105 */ B(Plate::Diamond, 0xf005, "star badge"),
    /* 106 */ G(0xf0f0, "doctor"),
    G(0xf0f1, "stethoscope"),
    G(0xf0f2, "suitcase"),
    /* 109 */ B(Plate::Disc, 0xf00c, "check badge"),
    /* 110 */ G(0xf0f4, "coffee cup"),
    /* 111 */ G(0xf0c0, "people (social networking)"),
    /* 112 */ G(0xf0f6, "text file"),
    G(0xf0f7, "office building"),
    G(0xf0f8, "hospital"),
    /* 115 */ G(0xf0f9, "ambulance"),
    G(0xf0fb, "jet"),
    G(0xf0fc, "beer mug"),
    /* 118 */ G(0xf0d6, "banknote (finance)"),
    /* 119 */ G(0xf108, "desktop"),
    G(0xf109, "laptop"),
    G(0xf10a, "tablet"),
    /* 122 */ G(0xf10d, "quote"),
    G(0xf110, "spinner"),
    /* 124 */ G(0xf0f5, "knife and fork (food & drink)"),
    /* 125 */ G(0xf118, "smile"),
    /* 126 */ B(Plate::RoundedSquare, 0xf023, "lock badge"),
    /* 127 */ G(0xf11c, "keyboard"),
    G(0xf11e, "checkered flag"),
    G(0xf120, "terminal"),
    /* 130 */ G(0xf121, "code"),
    G(0xf126, "branch"),
    /* 132 */ B(Plate::Shield, 0xf007, "user badge"),
    /* 133 */ B(Plate::Disc, 0xf186, "moon badge"),
    /* 134 */ G(0xf12e, "puzzle piece"),
    G(0xf130, "microphone"),
    G(0xf132, "shield"),
    /* 137 */ G(0xf134, "extinguisher"),
    G(0xf140, "bullseye"),
    /* 139 */ G(0xf19d, "graduation cap (education)"),
    /* 140 */ G(0xf145, "ticket"),
    /* 141 */ B(Plate::RoundedSquare, 0xf041, "map marker badge"),
    /* 142 */ B(Plate::Hexagon, 0xf06c, "leaf badge"),
    /* 143 */ B(Plate::Disc, 0xf004, "heart badge (lifestyle)"),
    /* 144 */ G(0xf14e, "compass"),
    /* 145 */ B(Plate::Disc, 0xf1b0, "paw badge"),
    /* 146 */ G(0xf155, "dollar"),
    G(0xf153, "euro"),
    G(0xf15a, "bitcoin"),
    /* 149 */ G(0xf15b, "file"),
    G(0xf164, "thumbs up"),
    G(0xf182, "woman"),
    /* 152 */ G(0xf183, "man"),
    G(0xf185, "sun"),
    G(0xf187, "archive"),
    /* 155 */ G(0xf188, "bug"),
    /* 156 */ G(0xf0ad, "wrench (utilities)"),
    /* 157 */ G(0xf193, "wheelchair"),
    G(0xf197, "space shuttle"),
    G(0xf19c, "institution"),
    /* 160 */ B(Plate::Octagon, 0xf13d, "anchor badge"),
    /* 161 */ G(0xf1ab, "language"),
    G(0xf1ac, "fax"),
    G(0xf1ad, "tower block"),
    /* 164 */ G(0xf1ae, "child"),
    /* 165 */ B(Plate::RoundedSquare, 0xf1ea, "newspaper badge (news)"),
    /* 166 */ G(0xf1b1, "spoon"),
    G(0xf1b2, "cube outline"),
    G(0xf1b3, "cubes"),
    /* 169 */ {Kind::Package, 0, Plate::None, Solid::None, "package (Cydia)"},
    /* 170 */ B(Plate::RoundedSquare, 0xf1e6, "plug badge"),
    /* 171 */ G(0xf1b8, "recycle"),
    G(0xf1b9, "car"),
    G(0xf1ba, "taxi"),
    /* 174 */ G(0xf1bb, "tree"),
    G(0xf1c0, "database"),
    G(0xf1cd, "life ring"),
    /* 177 */ G(0xf1d8, "paper plane"),
    G(0xf1da, "history"),
    G(0xf1de, "sliders"),
    /* 180 */ G(0xf1e0, "share"),
    /* 181 */ B(Plate::Disc, 0xf084, "key badge"),
    /* 182 */ G(0xf1e2, "bomb"),
    G(0xf1e3, "football"),
    G(0xf1e5, "binoculars"),
    /* 185 */ G(0xf1eb, "wifi"),
    /* 186 */ B(Plate::Diamond, 0xf135, "rocket badge"),
    /* 187 */ G(0xf1ec, "calculator"),
    G(0xf1f8, "trash can"),
    G(0xf1fc, "paint brush"),
    /* 190 */ G(0xf1fd, "birthday cake"),
    G(0xf200, "pie chart"),
    G(0xf206, "bicycle"),
    /* 193 */ G(0xf207, "bus"),
    G(0xf219, "diamond"),
    G(0xf21a, "ship"),
    /* 196 */ G(0xf238, "train"),
    G(0xf24e, "scales"),
    G(0xf254, "hourglass"),
    /* 199 */ G(0xf26c, "television"),
    /* 200 */ G(0xf10b, "mobile phone (iOS)"),
    /* 201 */ G(0xf01c, "inbox tray (Unsorted)"),
};

// Throws on an empty outline, because glyphSolid would otherwise measure a mesh without vertices
// and compute a meaningless scale. The message names the code point, as in U+F000.
Outline glyphOutline(const GlyphFont& font, unsigned cp) {
    Outline outline = font.glyph(cp);
    if (outline.empty()) {
        char text[64];
        std::snprintf(text, sizeof text, "no glyph for U+%04X", cp);
        throw std::runtime_error(text);
    }
    return outline;
}

// Makes a glyph whose larger side is `size`, centred on the origin in x and y. Depth and bevel are
// in final units, as they are applied after the fitting.
Mesh glyphSolid(const GlyphFont& font, unsigned cp, float size, float depth, float bevel,
                bool back) {
    // Fit the outline before extruding so that the bevel has the same width on every shape.
    Outline outline = glyphOutline(font, cp);
    // This cap serves only for measuring: its vertices give the extent of the filled region and it
    // is then dropped.
    Mesh probe = flatCap(outline, 0, true, {});
    Vec3 low, high;
    probe.bounds(low, high);
    float extent = std::max(high.x - low.x, high.y - low.y);
    float s = size / extent;
    // The offset is multiplied by s because it applies to the scaled outline. An outline from x =
    // 0 to 2 with s = 0.1 is shifted by -0.1 and ends up between -0.1 and 0.1.
    outline = transformed(outline, s, {-(low.x + high.x) / 2 * s, -(low.y + high.y) / 2 * s});
    ExtrudeStyle style;
    style.depth = depth;
    style.bevel = bevel;
    style.backCap = back;
    return extrude(outline, style);
}

// Corners run counter-clockwise from startAngle, with the radius measured to a corner, and the
// first is not repeated at the end. Four sides, radius 0.16 and a start of kPi / 2 give (0, 0.16),
// (-0.16, 0), (0, -0.16) and (0.16, 0).
Contour regularPolygon(int sides, float radius, float startAngle) {
    Contour c;
    for (int i = 0; i < sides; ++i) {
        float a = startAngle + 2 * kPi * i / sides;
        c.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return c;
}

// Outline of a badge's base, centred near the origin so that the emblem lands in its middle.
// Plate::None gives an empty contour.
Contour plateContour(Plate plate) {
    const float r = 0.15f;
    switch (plate) {
        case Plate::Disc:
            return circleContour(r, 48);
        case Plate::RoundedSquare:
            return roundedRectContour(0.135f, 0.135f, 0.035f, 6);
        case Plate::Hexagon:
            // Starting at a quarter turn puts a corner at the top.
            return regularPolygon(6, r, kPi / 2);
        case Plate::Octagon:
            // Half of the 45 degree step puts flat edges at the top, bottom, left and right.
            return regularPolygon(8, r, kPi / 8);
        case Plate::Diamond:
            return regularPolygon(4, 0.16f, kPi / 2);
        case Plate::Shield: {
            Contour c{{-0.13f, 0.14f}, {0.13f, 0.14f}, {0.13f, 0.02f}};
            // Steps 1 to 11 only: t = 0 would repeat the corner (0.13, 0.02) and t = 1 the tip (0,
            // -0.15), which are added separately. At i = 6 the point is (0.0325, -0.1075).
            for (int i = 1; i < 12; ++i) {  // the curved lower point
                float t = static_cast<float>(i) / 12;
                c.push_back({0.13f * (1 - t) * (1 - t), 0.02f - 0.17f * t * (2 - t)});
            }
            c.push_back({0, -0.15f});
            // The left side mirrors the right, with t running backwards so that the points
            // continue around the outline from the tip up to (-0.13, 0.02).
            for (int i = 11; i >= 1; --i) {
                float t = static_cast<float>(i) / 12;
                c.push_back({-0.13f * (1 - t) * (1 - t), 0.02f - 0.17f * t * (2 - t)});
            }
            c.push_back({-0.13f, 0.02f});
            return polygonContour(c);
        }
        case Plate::None:
            break;
    }
    return {};
}

// The depth of 0.05 puts the plate's front at z = 0.025, the height on which badgeEmblem sets its
// emblem, so the two must change together.
Mesh badgePlate(Plate plate) {
    ExtrudeStyle style;
    style.depth = 0.05f;
    style.bevel = 0.012f;
    return extrude({plateContour(plate)}, style);
}

// The second piece of a badge. At 0.165 across, its corners reach at most 0.117 from the centre,
// inside the 0.138 radius that the bevel leaves on the disc's front.
Mesh badgeEmblem(const GlyphFont& font, unsigned cp) {
    // The back cap is left out because that side lies against the plate.
    Mesh emblem = glyphSolid(font, cp, 0.165f, 0.03f, 0.005f, false);
    // The plate's half depth plus the emblem's own: its z range of -0.015 to 0.015 becomes 0.025
    // to 0.055, so it starts exactly at the plate's front.
    emblem.translate({0, 0, 0.025f + 0.015f});
    return emblem;
}

// A pyramid standing along y, centred between base and apex, with flat-shaded faces in the default
// white.
Mesh pyramid(int sides, float radius, float height) {
    Mesh m;
    for (int i = 0; i < sides; ++i) {
        // Angles are measured from +z towards +x. The extra half step turns a side face rather
        // than an edge to +z: with four sides the corners stand at 45, 135, 225 and 315 degrees.
        float a0 = 2 * kPi * i / sides + kPi / sides, a1 = 2 * kPi * (i + 1) / sides + kPi / sides;
        Vec3 p0{radius * std::sin(a0), -height / 2, radius * std::cos(a0)};
        Vec3 p1{radius * std::sin(a1), -height / 2, radius * std::cos(a1)};
        Vec3 apex{0, height / 2, 0};
        // The repeated apex makes the quad's second triangle empty, so one triangle with a proper
        // normal remains.
        m.quad(p0, p1, apex, apex, {});
        // A slice of the base; p1 comes before p0 so that its normal points down.
        m.quad(p1, p0, {0, -height / 2, 0}, {0, -height / 2, 0}, {});
    }
    return m;
}

// Models a solid around the origin and then tilts most of them, so that more than the front can be
// seen. Position and final size are left to buildMainTable. Solid::None gives an empty mesh.
Mesh solidShape(Solid solid) {
    Rgb c{1, 1, 1};
    switch (solid) {
        case Solid::Sphere:
            return sphere(0.13f, 16, 24, c);
        case Solid::Cube: {
            ExtrudeStyle style;
            style.depth = 0.2f;
            style.bevel = 0.02f;
            Mesh m = extrude({roundedRectContour(0.1f, 0.1f, 0.02f, 3)}, style);
            // A positive turn about x tips the top towards +z; the turn about y then brings the
            // left side into view.
            m.rotateX(0.35f);
            m.rotateY(0.5f);
            return m;
        }
        case Solid::Cylinder: {
            Mesh m = cylinder(0.1f, 0.26f, 28, c);
            m.rotateX(0.3f);
            return m;
        }
        case Solid::Cone: {
            Mesh m = cone(0.13f, 0.27f, 28, c);
            // Lowers the cone by half its height of 0.27 before the tilt, so that it turns about
            // its middle and not its base.
            m.translate({0, -0.135f, 0});
            m.rotateX(0.25f);
            return m;
        }
        case Solid::Torus: {
            Mesh m = torus(0.095f, 0.042f, 32, 14, c);
            m.rotateX(-0.6f);
            return m;
        }
        case Solid::Pyramid: {
            Mesh m = pyramid(4, 0.16f, 0.24f);
            m.rotateX(0.3f);
            return m;
        }
        case Solid::Octahedron: {
            Mesh top = pyramid(4, 0.13f, 0.13f);
            // Raises the pyramid by half its height, so its base lies in the plane y = 0 and its
            // apex at 0.13.
            top.translate({0, 0.065f, 0});
            Mesh bottom = top;
            // A half turn about x maps the square base onto itself and sends the apex to -0.13.
            // Being a rotation and not a mirroring, it keeps the triangles' winding and the
            // normals outward.
            bottom.rotateX(kPi);
            top.append(bottom);
            top.rotateY(0.4f);
            top.rotateX(0.2f);
            return top;
        }
        case Solid::Capsule: {
            std::vector<Vec2> profile;
            // The profile holds radius and height from bottom to top. This quarter circle goes
            // from (0, -0.14) to (0.07, -0.07).
            for (int i = 0; i <= 8; ++i) {
                float a = -kPi / 2 + kPi / 2 * i / 8;
                profile.push_back({0.07f * std::cos(a), -0.07f + 0.07f * std::sin(a)});
            }
            // The upper quarter circle starts at (0.07, 0.07); the gap between the two arcs
            // becomes the straight side, and the profile ends on the axis at 0.14.
            for (int i = 0; i <= 8; ++i) {
                float a = kPi / 2 * i / 8;
                profile.push_back({0.07f * std::cos(a), 0.07f + 0.07f * std::sin(a)});
            }
            Mesh m = lathe(profile, 24, c);
            // A negative angle leans the top to the right.
            m.rotateZ(-0.6f);
            return m;
        }
        case Solid::HexPrism: {
            ExtrudeStyle style;
            style.depth = 0.14f;
            style.bevel = 0.015f;
            // With start angle 0 the corners point left and right and a flat side lies on top,
            // which the tilt then shows.
            Mesh m = extrude({regularPolygon(6, 0.14f, 0)}, style);
            m.rotateX(0.4f);
            return m;
        }
        case Solid::Cross: {
            ExtrudeStyle style;
            style.depth = 0.08f;
            style.bevel = 0.012f;
            // a is half an arm's width and b its reach; the twelve corners run counter-clockwise
            // from the lower left.
            const float a = 0.045f, b = 0.14f;
            return extrude({polygonContour({{-a, -b},
                                            {a, -b},
                                            {a, -a},
                                            {b, -a},
                                            {b, a},
                                            {a, a},
                                            {a, b},
                                            {-a, b},
                                            {-a, a},
                                            {-b, a},
                                            {-b, -a},
                                            {-a, -a}})},
                           style);
        }
        case Solid::None:
            break;
    }
    return {};
}

// Turning about y before tilting about x keeps the parcel's upright edges vertical in the picture.
// packageTape repeats both angles in this order.
Mesh packageBody() {
    ExtrudeStyle style;
    style.depth = 0.2f;
    style.bevel = 0.012f;
    Mesh m = extrude({roundedRectContour(0.13f, 0.1f, 0.012f, 2)}, style);
    m.rotateY(0.45f);
    m.rotateX(0.3f);
    return m;
}

Mesh packageTape() {
    // A band around the parcel, proud of its faces, and a bow of two loops on the lid.
    Mesh band = box({0.022f, 0.104f, 0.104f}, {});
    Mesh cross = box({0.134f, 0.104f, 0.022f}, {});
    band.append(cross);
    // Must match the turns of packageBody, or the bands would cut through the parcel. Their 0.104
    // and 0.134 stand 0.004 beyond the body's 0.1 and 0.13.
    band.rotateY(0.45f);
    band.rotateX(0.3f);
    return band;
}

}  // namespace

// Accepts any number: a shape gives its own name, a second piece names the shape it belongs to, as
// object kNodeShapes + 1 gives "second piece of 49", and numbers outside the table give an empty
// string.
std::string nodeShapeName(int shape) {
    if (shape >= 0 && shape < kNodeShapes) return kShapes[shape].name;
    if (shape >= kNodeShapes && shape < kMainObjects)
        return std::string("second piece of ") +
               std::to_string(kShapesWithSecondPiece[shape - kNodeShapes]);
    return {};
}

// Every shape must differ: no emblem or glyph is used twice, and the table is full.
static void checkRecipes() {
    for (int a = 0; a < kNodeShapes; ++a) {
        // Rows missing at the end of kShapes are zero-initialised, which leaves their name null.
        if (kShapes[a].name == nullptr) throw std::runtime_error("shape table is incomplete");
        for (int b = a + 1; b < kNodeShapes; ++b)
            if (kShapes[a].glyph != 0 && kShapes[a].glyph == kShapes[b].glyph)
                throw std::runtime_error("shapes " + std::to_string(a) + " and " +
                                         std::to_string(b) + " use the same glyph");
    }
}

// Returns the objects in table order and throws when a recipe, a glyph or a second piece is
// missing.
std::vector<Mesh> buildMainTable(const GlyphFont& font) {
    checkRecipes();
    // Sized once and never resized, so an object's index is fixed and the pointers taken in the
    // last loop stay valid.
    std::vector<Mesh> objects(kMainObjects);
    for (int shape = 0; shape < kNodeShapes; ++shape) {
        const ShapeRecipe& r = kShapes[shape];
        switch (r.kind) {
            case Kind::Glyph:
                // Glyphs are all fitted to kNodeSize, so the later scaling to kRingShapeSize is
                // practically equal for them and their bevels stay alike.
                objects[shape] = glyphSolid(font, r.glyph, kNodeSize, 0.06f, 0.008f, true);
                break;
            case Kind::Solid:
                objects[shape] = solidShape(r.solid);
                break;
            case Kind::Badge:
                objects[shape] = badgePlate(r.plate);
                break;
            case Kind::Package:
                objects[shape] = packageBody();
                break;
        }
    }
    for (int k = 0; k < 24; ++k) {
        int shape = kShapesWithSecondPiece[k];
        const ShapeRecipe& r = kShapes[shape];
        if (r.kind == Kind::Badge) objects[kNodeShapes + k] = badgeEmblem(font, r.glyph);
        if (r.kind == Kind::Package) objects[kNodeShapes + k] = packageTape();
        // Catches a listed number whose recipe is neither a badge nor a parcel, as well as a piece
        // that came out empty.
        if (objects[kNodeShapes + k].vertices.empty())
            throw std::runtime_error("shape " + std::to_string(shape) + " has no second piece");
    }
    // Every shape is brought to one size and height (kRingShapeSize, kRingShapeCentreY). A
    // second piece moves and scales with its shape.
    for (int shape = 0; shape < kNodeShapes; ++shape) {
        // Stays null for a shape that is not in the list.
        Mesh* second = nullptr;
        for (int k = 0; k < 24; ++k) {
            if (kShapesWithSecondPiece[k] == shape) second = &objects[kNodeShapes + k];
        }
        Vec3 low, high;
        objects[shape].bounds(low, high);
        if (second) {
            Vec3 secondLow, secondHigh;
            second->bounds(secondLow, secondHigh);
            // The x and y limits cover both pieces, so that an emblem or tape reaching past its
            // shape still counts towards the common size. z plays no part in the fit.
            low = {std::min(low.x, secondLow.x), std::min(low.y, secondLow.y), low.z};
            high = {std::max(high.x, secondHigh.x), std::max(high.y, secondHigh.y), high.z};
        }
        // The larger side decides: a shape 0.3 wide and 0.2 high is scaled by kRingShapeSize / 0.3
        // and keeps its proportions.
        const float factor = kRingShapeSize / std::max(high.x - low.x, high.y - low.y);
        // The middle is multiplied by the factor because the move follows the scaling. For y from
        // -0.1 to 0.3 and a factor of 2, the shift is kRingShapeCentreY - 0.2.
        const Vec3 offset{-(low.x + high.x) / 2 * factor,
                          kRingShapeCentreY - (low.y + high.y) / 2 * factor, 0};
        for (Mesh* mesh : {&objects[shape], second}) {
            if (!mesh) continue;
            // Scaling comes first, as the offset is in scaled units. Both pieces get the same
            // factor and no shift in z, so an emblem stays seated on its plate.
            mesh->scale({factor, factor, factor});
            mesh->translate(offset);
        }
    }
    return objects;
}

}  // namespace meshgen
