// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D view: a painter's projection drawn with QPainter, so that it needs no graphics card
// (it runs under a virtual display and offscreen as well as on a desktop).
#include "ui/tools/view3d.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPushButton>
#include <QTimer>
#include <QTransform>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

#include "model/dialkind.h"
#include "output/dialview.h"
#include "output/export.h"
#include "trace/basicsurface.h"
#include "ui/programstate.h"
#include "ui/texts/uitext.h"

namespace umbrak {

namespace {

// Distances in diagonals of the dial rectangle: the eye's from the dial's centre (a mild
// perspective), the ground's half side, the wall beyond the plate, the sun's ray.
constexpr double kEyeDistance = 4.0;
constexpr double kGroundHalfSide = 1.5;
constexpr double kWallMargin = 0.3;
constexpr double kSunRay = 0.8;
// The longest side of the plate's picture (pixels): sharp enough for a full-screen view.
constexpr int kPlatePictureSide = 1200;
// How often the view looks at the simulation's clock and the record (ms).
constexpr int kFollowMs = 200;
// Radians the camera turns per pixel dragged; zoom per eighth of a degree of the wheel.
constexpr double kTurnPerPixel = 0.01;
constexpr double kZoomPerStep = 1.0015;
constexpr double kMinZoom = 0.2;
constexpr double kMaxZoom = 20.0;
constexpr int kSunDiscRadius = 9;
// The opening view shows the ground and the sun's ray around the plate, which the 2D view's
// scale would leave out of the window.
constexpr double kOpeningZoom = 0.5;

const QColor kSkyColour(214, 228, 242);
const QColor kNightColour(120, 130, 150);
const QColor kGroundColour(190, 210, 160);
const QColor kWallColour(224, 208, 184);
const QColor kBackColour(150, 150, 150);
const QColor kGnomonColour(170, 170, 185);
const QColor kShadowColour(0, 0, 0, 110);
const QColor kSunColour(255, 196, 0);

double Diagonal(const ViewScene& scene) {
    return std::hypot(scene.widthMm, scene.heightMm);
}

QPointF ToQt(const Vec2& p) {
    return {p.x, p.y};
}

// The window polygon of world points; none when one lies behind the eye.
std::optional<QPolygonF> Projected(const Camera& camera, const std::vector<Vec3>& world) {
    QPolygonF polygon;
    for (const Vec3& p : world) {
        const std::optional<Vec2> q = ProjectWorld(camera, p);
        if (!q) {
            return std::nullopt;
        }
        polygon << ToQt(*q);
    }
    return polygon;
}

// The corners of a rectangle of the face centred on the dial's centre, in the world.
std::vector<Vec3> FaceRectangle(const DialFrame& frame, double halfWidth, double halfHeight) {
    const std::array<Vec3, 4> corners{
        Vec3{-halfWidth, -halfHeight, 0}, Vec3{halfWidth, -halfHeight, 0},
        Vec3{halfWidth, halfHeight, 0}, Vec3{-halfWidth, halfHeight, 0}};
    std::vector<Vec3> world;
    for (const Vec3& c : corners) {
        world.push_back(DialToWorld(frame, c));
    }
    return world;
}

struct Painting {
    QPainter& painter;
    const Camera& camera;
    const ViewScene& scene;
    bool wall = false;  // the plate hangs on a wall
    double groundZ = 0; // the ground's height (mm)
};

std::vector<Vec3> WallCorners(const ViewScene& scene) {
    const double margin = kWallMargin * Diagonal(scene);
    return FaceRectangle(scene.frame, scene.widthMm / 2 + margin, scene.heightMm / 2 + margin);
}

bool IsLevel(const ViewScene& scene) {
    return std::fabs(scene.frame.z.z) > 0.999;
}

// A level plate lies on the ground; a wall stands on it; a hanging card is over it.
double GroundLevel(const ViewScene& scene) {
    if (IsLevel(scene)) {
        return 0;
    }
    double lowest = 0;
    for (const Vec3& c : WallCorners(scene)) {
        lowest = std::min(lowest, c.z);
    }
    return lowest;
}

void DrawGround(const Painting& p) {
    const double r = kGroundHalfSide * Diagonal(p.scene);
    const double z = p.groundZ;
    const auto ground = Projected(p.camera, {{-r, -r, z}, {r, -r, z}, {r, r, z}, {-r, r, z}});
    if (!ground) {
        return;
    }
    p.painter.setPen(Qt::NoPen);
    p.painter.setBrush(kGroundColour);
    p.painter.drawPolygon(*ground);
    // The letters a little inside the ground's edges: north is -x in the horizon's axes.
    const struct {
        Vec3 at;
        UiText letter;
    } kCardinals[] = {{{-0.85 * r, 0, z}, UiText::View3DNorth},
                      {{0.85 * r, 0, z}, UiText::View3DSouth},
                      {{0, 0.85 * r, z}, UiText::View3DEast},
                      {{0, -0.85 * r, z}, UiText::View3DWest}};
    QFont font = p.painter.font();
    font.setBold(true);
    font.setPixelSize(18);
    p.painter.setFont(font);
    p.painter.setPen(Qt::darkGreen);
    for (const auto& cardinal : kCardinals) {
        if (const std::optional<Vec2> at = ProjectWorld(p.camera, cardinal.at)) {
            const QRectF box(at->x - 20, at->y - 20, 40, 40);
            p.painter.drawText(box, Qt::AlignCenter, Text(cardinal.letter));
        }
    }
}

void DrawWall(const Painting& p, bool front) {
    if (const auto wall = Projected(p.camera, WallCorners(p.scene))) {
        p.painter.setPen(QPen(kWallColour.darker(130), 1));
        p.painter.setBrush(front ? kWallColour : kWallColour.darker(125));
        p.painter.drawPolygon(*wall);
    }
}

// The plate's outline on the window, and the map from the face (mm, y up) onto it. Exact for
// every point of the face: a perspective maps a plane by a projective transform.
std::optional<QTransform> FaceToWindow(const Painting& p) {
    const double w = p.scene.widthMm / 2;
    const double h = p.scene.heightMm / 2;
    const auto plate = Projected(p.camera, FaceRectangle(p.scene.frame, w, h));
    QTransform transform;
    const QPolygonF face({QPointF(-w, -h), QPointF(w, -h), QPointF(w, h), QPointF(-w, h)});
    if (!plate || !QTransform::quadToQuad(face, *plate, transform)) {
        return std::nullopt;
    }
    return transform;
}

// The dial rectangle in the plate's picture, in the order of FaceRectangle's corners.
QPolygonF DialInPicture(const Sundial& dial, const QImage& picture) {
    NullSurface mapping;
    ViewMapping(mapping, dial, {0, 0, picture.width(), picture.height()});
    const int w = dial.Width / 2;
    const int h = dial.Height / 2;
    QPolygonF corners;
    for (const Point& c : {Point{-w, -h}, Point{w, -h}, Point{w, h}, Point{-w, h}}) {
        const Point d = mapping.LogicalToDevice(c);
        corners << QPointF(d.x, d.y);
    }
    return corners;
}

void DrawPlate(const Painting& p, const Sundial& dial, const QImage& picture, bool front) {
    const double w = p.scene.widthMm / 2;
    const double h = p.scene.heightMm / 2;
    const auto plate = Projected(p.camera, FaceRectangle(p.scene.frame, w, h));
    if (!plate) {
        return;
    }
    QTransform transform;
    const QPolygonF source = DialInPicture(dial, picture);
    if (!front || picture.isNull() || !QTransform::quadToQuad(source, *plate, transform)) {
        p.painter.setPen(QPen(Qt::black, 1));
        p.painter.setBrush(kBackColour);
        p.painter.drawPolygon(*plate);
        return;
    }
    p.painter.save();
    p.painter.setRenderHint(QPainter::SmoothPixmapTransform);
    p.painter.setTransform(transform);
    // Only the dial rectangle: the picture's margin holds the 2D view's drop shadow.
    p.painter.setClipRect(source.boundingRect());
    p.painter.drawImage(QPointF(0, 0), picture);
    p.painter.restore();
}

// The gnomon's shadow on the plate: the solids' shadows as one area, so that where two
// overlap the shadow is no darker, and the wires' shadows as lines.
void DrawShadow(const Painting& p) {
    const Vec3& sun = p.scene.sun.inDial;
    const std::optional<QTransform> toWindow = FaceToWindow(p);
    if (!p.scene.sun.onFace || !toWindow) {
        return;
    }
    QPainterPath area;
    area.setFillRule(Qt::WindingFill);
    for (const Solid& solid : p.scene.solids) {
        QPolygonF outline;
        for (const Vec2& v : SolidShadow(solid, sun)) {
            outline << ToQt(v);
        }
        area.addPolygon(outline);
        area.closeSubpath();
    }
    p.painter.save();
    p.painter.setTransform(*toWindow);
    const double w = p.scene.widthMm / 2;
    const double h = p.scene.heightMm / 2;
    p.painter.setClipRect(QRectF(-w, -h, 2 * w, 2 * h));
    p.painter.setPen(Qt::NoPen);
    p.painter.setBrush(kShadowColour);
    p.painter.drawPath(area);
    QPen wirePen(kShadowColour, 2);
    wirePen.setCosmetic(true);
    p.painter.setPen(wirePen);
    for (const Segment3& wire : p.scene.wires) {
        const Vec3 a = ShadowOnFace(wire.from, sun);
        const Vec3 b = ShadowOnFace(wire.to, sun);
        p.painter.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    }
    p.painter.restore();
}

// A face of the gnomon on the window, with how far it is and how lit.
struct ShadedFace {
    QPolygonF outline;
    double depth = 0;
    double light = 0;
};

std::optional<ShadedFace> ShadeFace(const Painting& p, const std::vector<Vec3>& world) {
    const Vec3 eye = EyeOf(p.camera);
    const Vec3 normal = Normalized(Cross(world[1] - world[0], world[2] - world[0]));
    // Faces turn counter-clockwise seen from outside: a face turned away is hidden.
    if (Dot(normal, eye - world[0]) <= 0) {
        return std::nullopt;
    }
    const auto outline = Projected(p.camera, world);
    if (!outline) {
        return std::nullopt;
    }
    ShadedFace face{*outline, 0, 0.45};
    Vec3 middle;
    for (const Vec3& v : world) {
        middle = middle + (1.0 / static_cast<double>(world.size())) * v;
    }
    face.depth = Dot(middle - eye, p.camera.forward);
    if (p.scene.sun.up) {
        face.light += 0.55 * std::max(0.0, Dot(normal, p.scene.sun.horizon));
    }
    return face;
}

void DrawGnomon(const Painting& p) {
    std::vector<ShadedFace> faces;
    for (const Solid& solid : p.scene.solids) {
        for (const std::vector<int>& indices : solid.faces) {
            std::vector<Vec3> world;
            for (const int i : indices) {
                world.push_back(DialToWorld(p.scene.frame, solid.vertices.at(i)));
            }
            if (world.size() < 3) {
                continue;
            }
            if (std::optional<ShadedFace> face = ShadeFace(p, world)) {
                faces.push_back(std::move(*face));
            }
        }
    }
    // The farthest first: the painter's order.
    std::sort(faces.begin(), faces.end(),
              [](const ShadedFace& a, const ShadedFace& b) { return a.depth > b.depth; });
    p.painter.setPen(QPen(kGnomonColour.darker(200), 0.8));
    for (const ShadedFace& face : faces) {
        p.painter.setBrush(QColor::fromHsvF(kGnomonColour.hsvHueF(), kGnomonColour.hsvSaturationF(),
                                            std::min(1.0, face.light * 1.1)));
        p.painter.drawPolygon(face.outline);
    }
    p.painter.setPen(QPen(Qt::black, 1.5));
    for (const Segment3& wire : p.scene.wires) {
        const auto line = Projected(
            p.camera, {DialToWorld(p.scene.frame, wire.from), DialToWorld(p.scene.frame, wire.to)});
        if (line) {
            p.painter.drawLine(line->at(0), line->at(1));
        }
    }
}

// The sun's ray: while the gnomon casts its shadow on the face, from the shadow's spot through
// the point that casts it, which shows the two in line with the sun; otherwise from the
// dial's centre.
void DrawSun(const Painting& p) {
    const ViewSun& sun = p.scene.sun;
    if (!sun.up) {
        return;
    }
    Vec3 from;
    Vec3 through;
    if (sun.onFace) {
        from = DialToWorld(p.scene.frame, ShadowOnFace(p.scene.shadowPoint, sun.inDial));
        through = DialToWorld(p.scene.frame, p.scene.shadowPoint);
    }
    const Vec3 end = through + (kSunRay * Diagonal(p.scene)) * sun.horizon;
    const auto ray = Projected(p.camera, {from, end});
    if (!ray) {
        return;
    }
    p.painter.setPen(QPen(kSunColour.darker(130), 2, Qt::DashLine));
    p.painter.drawLine(ray->at(0), ray->at(1));
    p.painter.setPen(QPen(kSunColour.darker(150), 1));
    p.painter.setBrush(kSunColour);
    p.painter.drawEllipse(ray->at(1), kSunDiscRadius, kSunDiscRadius);
}

// Why there is no shadow, when there is none.
void DrawSunNote(const Painting& p, const QRect& area) {
    if (p.scene.sun.onFace) {
        return;
    }
    const UiText note = p.scene.sun.up ? UiText::View3DSunBehind : UiText::View3DSunDown;
    p.painter.setPen(Qt::black);
    p.painter.setFont(QFont());
    p.painter.drawText(area.adjusted(8, 6, -8, -6), Qt::AlignLeft | Qt::AlignTop, Text(note));
}

// The scene in the painter's order: what is behind first. Seen from behind the face, the wall
// or the plate's back hides the gnomon; seen from under the ground, the ground hides all.
void DrawScene(const Painting& p, const Sundial& dial, const QImage& plate) {
    const Vec3 eye = EyeOf(p.camera);
    const bool front = WorldToDial(p.scene.frame, eye).z > 0;
    const bool above = eye.z > p.groundZ;
    if (above) {
        DrawGround(p);
    }
    if (front) {
        if (p.wall) {
            DrawWall(p, true);
        }
        DrawPlate(p, dial, plate, true);
        DrawShadow(p);
    }
    DrawGnomon(p);
    DrawSun(p);
    if (!front) {
        if (p.wall) {
            DrawWall(p, false);
        }
        DrawPlate(p, dial, plate, false);
    }
    if (!above) {
        DrawGround(p);
    }
}

// The dial's drawing as its window shows it, without the 2D shadow (the view casts its own),
// transparent around the dial.
QImage PlatePicture(const Sundial& dial) {
    Sundial copy = dial;
    const double longest =
        std::max({1, static_cast<int>(dial.Width), static_cast<int>(dial.Height)});
    PictureOptions options;
    options.content = PictureContent::TransparentView;
    options.width = std::max(1, static_cast<int>(kPlatePictureSide * dial.Width / longest));
    options.height = std::max(1, static_cast<int>(kPlatePictureSide * dial.Height / longest));
    TraceSettings settings = WindowTraceSettings(copy);
    settings.shadow = false;
    return DialImage(copy, options, settings);
}

QByteArray RecordBytes(const Sundial& dial) {
    return {reinterpret_cast<const char*>(&dial), static_cast<qsizetype>(sizeof dial)};
}

} // namespace

View3DCanvas::View3DCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("View3DCanvas"));
    setMinimumSize(200, 150);
}

void View3DCanvas::SetDial(const Sundial* dial) {
    dial_ = dial;
    ResetView();
}

void View3DCanvas::Refresh() {
    const QByteArray bytes = RecordBytes(*dial_);
    if (bytes == madeFrom_) {
        return;
    }
    parts_ = MakeGnomonParts(*dial_, FabOptions{});
    plate_ = PlatePicture(*dial_);
    madeFrom_ = bytes;
}

Camera View3DCanvas::CurrentCamera() const {
    Camera camera = orientation_;
    if (dial_ == nullptr) {
        return camera;
    }
    // The scale and the centre of the 2D view in a window of this size.
    NullSurface mapping;
    ViewMapping(mapping, *dial_, {0, 0, width(), height()});
    const int halfWidth = std::max(1, dial_->Width / 2);
    const Point left = mapping.LogicalToDevice({-halfWidth, 0});
    const Point right = mapping.LogicalToDevice({halfWidth, 0});
    const Point centre = mapping.LogicalToDevice({0, 0});
    camera.scale = zoom_ * (right.x - left.x) / (2 * halfWidth / 10.0);
    camera.centreX = centre.x;
    camera.centreY = centre.y;
    camera.distance = kEyeDistance * std::hypot(dial_->Width, dial_->Height) / 10.0;
    return camera;
}

std::optional<ViewScene> View3DCanvas::SceneAtTime(DateTimeValue when) {
    if (dial_ == nullptr) {
        return std::nullopt;
    }
    Refresh();
    return SceneAt(*dial_, parts_, when, *WindowTraceSettings(*dial_).sunTable);
}

void View3DCanvas::FaceTheDial() {
    if (const std::optional<ViewScene> scene = SceneAtTime(SimulationTime)) {
        orientation_ = FaceOnCamera(scene->frame, orientation_);
    }
    zoom_ = 1;
    update();
}

void View3DCanvas::ResetView() {
    if (const std::optional<ViewScene> scene = SceneAtTime(SimulationTime)) {
        orientation_ = OpeningCamera(scene->frame, orientation_);
    }
    zoom_ = kOpeningZoom;
    update();
}

bool View3DCanvas::FollowChanges() {
    if (dial_ == nullptr ||
        (paintedTime_ == SimulationTime && paintedDial_ == RecordBytes(*dial_))) {
        return false;
    }
    update();
    return true;
}

void View3DCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::optional<ViewScene> scene = SceneAtTime(SimulationTime);
    painter.fillRect(rect(), scene && scene->sun.up ? kSkyColour : kNightColour);
    if (!scene) {
        return;
    }
    paintedTime_ = SimulationTime;
    paintedDial_ = madeFrom_;
    const Camera camera = CurrentCamera();
    // The altitude dial's card hangs alone; any other plate that is not level is on a wall.
    const bool wall = !IsLevel(*scene) && !DialKindOf(dial_->DialType).cylinder;
    const Painting painting{painter, camera, *scene, wall, GroundLevel(*scene)};
    DrawScene(painting, *dial_, plate_);
    DrawSunNote(painting, rect());
}

void View3DCanvas::mousePressEvent(QMouseEvent* event) {
    lastDrag_ = event->position().toPoint();
}

void View3DCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - lastDrag_;
    lastDrag_ = at;
    // The dial turns with the hand: the eye goes the other way.
    orientation_ = OrbitCamera(orientation_, -kTurnPerPixel * moved.x(), kTurnPerPixel * moved.y());
    update();
}

void View3DCanvas::wheelEvent(QWheelEvent* event) {
    zoom_ = std::clamp(zoom_ * std::pow(kZoomPerStep, event->angleDelta().y()), kMinZoom, kMaxZoom);
    update();
}

View3DWindow::View3DWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("View3DWindow"));
    setWindowTitle(Text(UiText::View3DTitle));
    canvas_ = new View3DCanvas(this);
    auto* help = new QLabel(Text(UiText::View3DHelp), this);
    auto* face = new QPushButton(Text(UiText::View3DFaceButton), this);
    face->setObjectName(QStringLiteral("FaceDialButton"));
    face->setToolTip(Text(UiText::View3DFaceHint));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help, 1);
    buttons->addWidget(face);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(canvas_, 1);
    layout->addLayout(buttons);
    connect(face, &QPushButton::clicked, canvas_, &View3DCanvas::FaceTheDial);
    // The main window's clock moves SimulationTime without telling anyone but the active dial
    // window: the view looks at it a few times a second.
    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, canvas_, &View3DCanvas::FollowChanges);
    clock_->start(kFollowMs);
}

void View3DWindow::SetDial(const Sundial* dial) {
    canvas_->SetDial(dial);
}

QSize View3DWindow::sizeHint() const {
    return {720, 540};
}

} // namespace umbrak
