// What a player sees, checked on pictures drawn offscreen from the running game: stations on their cells,
// trucks where they wait, an object where the scene puts it, a bar's fill, texts drawn. Colours are compared
// with a tolerance, so small drawing changes pass.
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
        const glm::vec4 expected =
            dock->Purchased() ? frontend::palette::kDock : frontend::palette::kDockForSale;
        // Off the level pips along the near edge.
        const glm::vec2 at = OnScreen(dock->transform()->TransformPoint({0.1f, 0.0f, 0.1f}));
        EXPECT_TRUE(Near(At(picture, at), expected))
            << "dock " << dock->index << " at " << at.x << "," << at.y;
        ++docks;
    }
    EXPECT_GT(docks, 0);
    int walls = 0;
    for (const GridObject* station : engine.FindObjectsOfType<GridObject>())
        if (station->Data() && station->Data()->prefabName == "Wall") {
            EXPECT_TRUE(
                Near(At(picture, OnScreen(station->transform()->position())), frontend::palette::kWall));
            ++walls;
        }
    EXPECT_GT(walls, 0);
    EXPECT_TRUE(Near(At(picture, OnScreen(QuietFloorCell())), frontend::palette::kFloor));
}

TEST_F(ScreenshotGoldenTest, TrucksAreDrawnWhereTheyWaitInTheirProductsColour) {
    const Picture picture = Shoot();
    ASSERT_TRUE(picture);
    int trucks = 0;
    for (const Truck* truck : engine.FindObjectsOfType<Truck>()) {
        ASSERT_TRUE(truck->product);
        const engine::Transform& t = *truck->transform();
        // The body's side beside the load and away from the count badge (its far end waits under the HUD's
        // top bar); the cab in front.
        EXPECT_TRUE(Near(At(picture, OnScreen(t.TransformPoint({0.47f, 0.0f, -0.55f}))),
                         frontend::palette::kTruckBody));
        EXPECT_TRUE(Near(At(picture, OnScreen(t.TransformPoint({0.0f, 0.0f, 0.85f}))),
                         frontend::ProductColor(truck->product->Data().ProductID())));
        ++trucks;
    }
    EXPECT_GT(trucks, 0);
}

TEST_F(ScreenshotGoldenTest, AMovingObjectIsDrawnWhereTheSceneHasIt) {
    auto* truck = engine::GameObject::Create("Truck");
    auto* box = truck->AddComponent<engine::BoxCollider>();
    box->size = {1.0f, 1.0f, 2.0f};
    const glm::vec4 drawn = frontend::palette::kCollider * frontend::palette::kCollider.a +
                            frontend::palette::kFloor * (1.0f - frontend::palette::kCollider.a);
    const glm::vec3 quiet = QuietFloorCell();
    for (const glm::vec3 place : {quiet, quiet + glm::vec3(0.0f, 0.0f, -3.0f)}) {
        truck->transform()->SetPosition(place);
        const Picture picture = Shoot();
        ASSERT_TRUE(picture);
        EXPECT_TRUE(Near(At(picture, OnScreen(place)), drawn));
        EXPECT_TRUE(
            Near(At(picture, OnScreen(place + glm::vec3(2.0f, 0.0f, 0.0f))), frontend::palette::kFloor));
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
        const engine::Rect box = panelRect->screenRect();
        for (float y = box.min.y + 1; y < box.max().y - 1; y += 1.0f)
            for (float x = box.min.x + 1; x < box.max().x - 1; x += 1.0f)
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
    // The first quarter (x from -2 to -1) is filled (cell lines run at the half units), the rest shows the
    // floor beneath.
    EXPECT_TRUE(Near(At(picture, OnScreen(place + glm::vec3(-1.25f, 0.0f, 0.0f))), fill->color));
    EXPECT_TRUE(Near(At(picture, OnScreen(place + glm::vec3(1.0f, 0.0f, 0.0f))), frontend::palette::kFloor));
    EXPECT_TRUE(
        Near(At(picture, OnScreen(place + glm::vec3(-1.25f, 0.0f, 1.0f))), frontend::palette::kFloor));
}

} // namespace
