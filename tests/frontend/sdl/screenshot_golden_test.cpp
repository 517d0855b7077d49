// What a player sees, checked on pictures drawn offscreen from the running game through the 3D view:
// stations on their cells, trucks where they wait, an object where the scene puts it, a bar's fill, texts
// drawn. The sun and shade change how bright a surface is, so colours are compared by their hue, or with
// a tolerance, and small drawing changes pass.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/camera/camera.h"
#include "engine/camera/follow_camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/screen.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/render/scenery_extractor.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/screenshot.h"
#include "game/actors/truck.h"
#include "game/playfield/grid/grid_object.h"
#include "game/playfield/play_field.h"
#include "game/products/product_definition_qz.h"
#include "game/startup/game_startup.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 270;
constexpr int kHeight = 480;

using Picture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The first level of a fresh game, two seconds in (the first trucks have arrived), on a 270 x 480 screen.
class ScreenshotGoldenTest : public ::testing::Test {
protected:
    ScreenshotGoldenTest()
        : session_(std::make_unique<GameSession>(GameStartOptions{})),
          file_(fs::temp_directory_path() /
                ("crateworks-shot-" + std::to_string(std::random_device{}()) + ".png")) {
        engine.screen().width = kWidth;
        engine.screen().height = kHeight;
        EXPECT_TRUE(session_->RunUntilLevelLoaded());
        for (int i = 0; i < 120; ++i)
            engine.Step();
        field = Lazy::PlayField.As<PlayField>();
        camera = engine::Camera::main();
    }
    ~ScreenshotGoldenTest() override { fs::remove(file_); }

    Picture Shoot() {
        engine.Step();
        frontend::ScreenshotOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.contentDir = CRATEWORKS_CONTENT_DIR;
        const std::string error = frontend::WriteScreenshot(file_.string(), options);
        EXPECT_EQ(error, "");
        Picture picture(IMG_Load(file_.string().c_str()), &SDL_FreeSurface);
        EXPECT_TRUE(picture) << IMG_GetError();
        if (picture) picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        return picture;
    }
    // The colour at a screen point (bottom-left origin), 0..1.
    static glm::vec4 At(const Picture& picture, glm::vec2 screen) {
        const int x = std::clamp(static_cast<int>(screen.x), 0, picture->w - 1);
        const int y = std::clamp(picture->h - 1 - static_cast<int>(screen.y), 0, picture->h - 1);
        const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(pixel, picture->format, &r, &g, &b, &a);
        return glm::vec4(r, g, b, a) / 255.0f;
    }
    static bool Near(glm::vec4 a, glm::vec4 b, float tolerance = 0.08f) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // The same colour in more or less light: equal once each is scaled to its brightest channel.
    static bool SameHue(glm::vec4 seen, glm::vec4 colour, float tolerance = 0.12f) {
        const glm::vec3 a(seen), b(colour);
        const float ma = std::max({a.r, a.g, a.b}), mb = std::max({b.r, b.g, b.b});
        return ma > 0.05f && mb > 0.05f && glm::length(a / ma - b / mb) <= tolerance;
    }
    static float Saturation(glm::vec4 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
    // Lit floor: a bright, nearly grey tile.
    static bool FloorLike(glm::vec4 c) { return Saturation(c) < 0.15f && c.g > 0.5f; }
    glm::vec2 OnScreen(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }
    // A walkable cell of the middle row with nothing moving near it.
    glm::vec3 QuietFloorCell() const {
        const int row = static_cast<int>(field->gridArea.size()) / 2 + 3;
        for (const Node& node : field->gridArea[static_cast<std::size_t>(row)]) {
            const glm::vec3 at = field->GetGridWorldPosition(node.row, node.col);
            bool quiet = node.Walkable;
            for (const Actor* actor : engine.FindObjectsOfType<Actor>())
                quiet = quiet && glm::distance(actor->transform()->position(), at) > 3.0f;
            if (quiet) return at;
        }
        ADD_FAILURE() << "no quiet floor cell";
        return {};
    }

private:
    std::unique_ptr<GameSession> session_;

protected:
    engine::Engine& engine = session_->engine();
    PlayField* field = nullptr;
    engine::Camera* camera = nullptr;

private:
    fs::path file_;
};

TEST_F(ScreenshotGoldenTest, StationsAndFloorAreDrawnOnTheirCells) {
    const Picture picture = Shoot();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, kWidth);
    EXPECT_EQ(picture->h, kHeight);
    int docks = 0;
    for (const GridObjectTruckSupply* dock : engine.FindObjectsOfType<GridObjectTruckSupply>()) {
        if (dock->Hidden()) continue;
        // The platform's top in front of the workers' tables (the footprint's centre is at 0.5, 0.5),
        // blue for a bought dock, grey concrete for one for sale.
        const glm::vec4 seen = At(
            picture, OnScreen(dock->transform()->TransformPoint(
                         dock->Purchased() ? glm::vec3(0.7f, 0.08f, 1.1f) : glm::vec3(0.9f, 0.08f, 0.1f))));
        if (dock->Purchased())
            EXPECT_TRUE(seen.b > seen.r + 0.15f && seen.b > seen.g) << "dock " << dock->index;
        else
            EXPECT_LT(Saturation(seen), 0.12f) << "dock " << dock->index;
        ++docks;
    }
    EXPECT_GT(docks, 0);
    const glm::vec4 floor = At(picture, OnScreen(QuietFloorCell()));
    EXPECT_TRUE(FloorLike(floor));
    // A wall cell a dock stands on shows the dock.
    std::vector<glm::vec3> docksAt;
    for (const GridObjectTruckSupply* dock : engine.FindObjectsOfType<GridObjectTruckSupply>())
        if (!dock->Hidden()) docksAt.push_back(dock->transform()->TransformPoint({0.5f, 0.0f, 0.5f}));
    const auto underADock = [&](glm::vec3 at) {
        return std::any_of(docksAt.begin(), docksAt.end(), [&](glm::vec3 c) {
            return std::abs(c.x - at.x) < 0.9f && std::abs(c.z - at.z) < 0.9f;
        });
    };
    int walls = 0;
    for (const GridObject* station : engine.FindObjectsOfType<GridObject>())
        if (station->Data() && station->Data()->prefabName == "Wall" &&
            !underADock(station->transform()->position())) {
            if (frontend::WallCellIsRack(station->colIdx)) {
                // A rack's top beam: blue, over its cell.
                const glm::vec4 beam =
                    At(picture, OnScreen(station->transform()->TransformPoint({0.0f, 1.7f, 0.0f})));
                EXPECT_TRUE(beam.b > beam.r + 0.15f) << "rack at column " << station->colIdx;
            } else {
                // The wall's top: grey, and not the floor's colour.
                const glm::vec4 top =
                    At(picture, OnScreen(station->transform()->TransformPoint({0.0f, 1.0f, 0.0f})));
                EXPECT_LT(Saturation(top), 0.1f);
                EXPECT_FALSE(Near(top, floor, 0.04f));
            }
            ++walls;
        }
    EXPECT_GT(walls, 0);
}

TEST_F(ScreenshotGoldenTest, TrucksAreDrawnWhereTheyWaitInTheirProductsColour) {
    const Picture picture = Shoot();
    ASSERT_TRUE(picture);
    int trucks = 0;
    for (const Truck* truck : engine.FindObjectsOfType<Truck>()) {
        ASSERT_TRUE(truck->product);
        const engine::Transform& t = *truck->transform();
        // The cab's roof at the front, in the colour of what it carries; the slate rim of the load bed
        // behind it.
        EXPECT_TRUE(SameHue(At(picture, OnScreen(t.TransformPoint({0.0f, 1.15f, 0.75f}))),
                            frontend::ProductColor(truck->product->Data().ProductID())));
        EXPECT_TRUE(Near(At(picture, OnScreen(t.TransformPoint({0.47f, 0.85f, -0.2f}))),
                         frontend::palette::kTruckBody, 0.15f));
        ++trucks;
    }
    EXPECT_GT(trucks, 0);
}

TEST_F(ScreenshotGoldenTest, AMovingObjectIsDrawnWhereTheSceneHasIt) {
    auto* truck = engine::GameObject::Create("Truck");
    auto* box = truck->AddComponent<engine::BoxCollider>();
    box->size = {1.0f, 1.0f, 2.0f};
    const glm::vec3 quiet = QuietFloorCell();
    for (const glm::vec3 place : {quiet, quiet + glm::vec3(0.0f, 0.0f, -3.0f)}) {
        truck->transform()->SetPosition(place);
        const Picture picture = Shoot();
        ASSERT_TRUE(picture);
        // A solid thing with no look of its own is a block of its collider's size, its top lit.
        EXPECT_TRUE(Near(At(picture, OnScreen(place + glm::vec3(0.0f, 0.5f, 0.0f))),
                         frontend::palette::kCollider, 0.15f));
        EXPECT_TRUE(FloorLike(At(picture, OnScreen(place + glm::vec3(2.0f, 0.0f, 0.0f)))));
    }
}

TEST_F(ScreenshotGoldenTest, OverlayTextsAreDrawnInTheirBox) {
    auto* canvasObject = engine::GameObject::Create("TestCanvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::RectTransform>();
    auto* panel = engine::GameObject::Create("Panel", canvasObject->transform());
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    panelRect->sizeDelta = {200.0f, 60.0f};
    panel->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 1.0f};
    auto* label = engine::GameObject::Create("Money", panel->transform());
    label->AddComponent<engine::RectTransform>()->sizeDelta = {200.0f, 60.0f};
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 30.0f;
    text->alignment = engine::TextAlignment::Center;

    auto brightPixels = [&](const Picture& picture) {
        int count = 0;
        // Inside the panel, clear of its rounded corners.
        const engine::Rect box = panelRect->screenRect();
        for (float y = box.min.y + 1; y < box.max().y - 1; y += 1.0f)
            for (float x = box.min.x + 15; x < box.max().x - 15; x += 1.0f)
                count += At(picture, {x, y}).r > 0.7f;
        return count;
    };
    text->text = "";
    EXPECT_EQ(brightPixels(Shoot()), 0);
    text->text = "$1,250";
    EXPECT_GT(brightPixels(Shoot()), 100);
}

TEST_F(ScreenshotGoldenTest, AProgressBarOverTheWorldShowsItsFill) {
    // A world-space bar, 4 x 1 world units, lying on the ground over a floor cell and facing up.
    const glm::vec3 place = QuietFloorCell() + glm::vec3(2.0f, 0.0f, 0.0f);
    auto* barObject = engine::GameObject::Create("ProgressCanvas");
    auto* canvas = barObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    barObject->AddComponent<engine::RectTransform>()->sizeDelta = {400.0f, 100.0f};
    barObject->transform()->localScale = glm::vec3(0.01f);
    barObject->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    barObject->transform()->SetPosition(place + glm::vec3(0.0f, 0.5f, 0.0f));
    auto* fillObject = engine::GameObject::Create("Fill", barObject->transform());
    auto* fillRect = fillObject->AddComponent<engine::RectTransform>();
    fillRect->anchorMin = {0.0f, 0.0f};
    fillRect->anchorMax = {1.0f, 1.0f};
    fillRect->sizeDelta = {0.0f, 0.0f};
    auto* fill = fillObject->AddComponent<engine::Image>();
    fill->color = {0.9f, 0.1f, 0.1f, 1.0f};
    fill->type = engine::ImageType::Filled;
    fill->fillAmount = 0.25f;

    const Picture picture = Shoot();
    ASSERT_TRUE(picture);
    // The first quarter (x from -2 to -1) is filled, the rest shows the floor beneath (seen through the bar's
    // plane, half a unit above the ground).
    const glm::vec3 onBar{0.0f, 0.5f, 0.0f};
    EXPECT_TRUE(Near(At(picture, OnScreen(place + onBar + glm::vec3(-1.25f, 0.0f, 0.0f))), fill->color));
    EXPECT_TRUE(FloorLike(At(picture, OnScreen(place + onBar + glm::vec3(1.0f, 0.0f, 0.0f)))));
    EXPECT_TRUE(FloorLike(At(picture, OnScreen(place + glm::vec3(-1.25f, 0.0f, 2.0f)))));
}

} // namespace
