// The catalogue: every operation has every field, the fifteen stand where the menu template
// puts them, the others come in one menu after the five, and the new operations keep their
// promises (seeded noise, the threshold Otsu chose).
#include "commands/CommandTable.h"
#include "commands/MenuPlaces.h"

#include "res/Templates.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Path = std::vector<std::string>;

// Each item's command with the popups that lead to it; the top-level entries' texts in order.
std::map<int, Path> ItemPlaces(std::vector<std::string>* topLevel = nullptr)
{
    const res::MenuTemplate& menu = *res::FindMenu(IDR_MAIN_MENU);
    std::map<int, Path> places;
    Path open;
    for (std::size_t i = 0; i < menu.entryCount; ++i) {
        const res::MenuEntry& entry = menu.entries[i];
        if (topLevel && open.empty() && entry.tag != res::MenuTag::End)
            topLevel->push_back(entry.text);
        if (entry.tag == res::MenuTag::Popup)
            open.push_back(entry.text);
        else if (entry.tag == res::MenuTag::End)
            open.pop_back();
        else if (entry.tag == res::MenuTag::Item && entry.command != 0)
            places[entry.command] = open;
    }
    return places;
}

TEST(Catalogue, EveryOperationHasEveryField)
{
    std::set<int> ids;
    for (const commands::Command& c : commands::Table()) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(ids.insert(c.id).second) << "id " << c.id;
        EXPECT_NE(c.id, 0);
        EXPECT_NE(std::string(c.key), "");
        EXPECT_NE(std::string(c.text), "");
        EXPECT_NE(std::string(c.formula), "");
        EXPECT_GT(std::string(c.help).size(), 60u) << "a few sentences";
        EXPECT_NE(c.run, nullptr);
        EXPECT_FALSE(c.menu.empty());
        EXPECT_EQ(std::string(c.python).rfind(std::string("def ") + c.key + "(image", 0), 0u)
            << "the script's function is named as the key";
        EXPECT_FALSE(commands::CheckValues(c, commands::Defaults(c)));
        for (const commands::Parameter& p : c.parameters) {
            EXPECT_NE(std::string(p.key), "");
            EXPECT_NE(std::string(p.label), "");
        }
        EXPECT_EQ(c.chosen == nullptr, std::string(c.chosenLabel).empty());
    }
}

TEST(Catalogue, TheFifteenStandWhereTheTemplateHasThemAndTheOthersInOneMenuAfterTheFive)
{
    const std::map<int, Path> fixed = ItemPlaces();
    commands::InstallMenus();
    commands::InstallMenus(); // once only
    std::vector<std::string> topLevel;
    const std::map<int, Path> places = ItemPlaces(&topLevel);
    for (std::size_t i = 0; i < commands::Table().size(); ++i) {
        const commands::Command& c = commands::Table()[i];
        SCOPED_TRACE(c.key);
        const Path wanted(c.menu.begin(), c.menu.end());
        ASSERT_EQ(places.count(c.id), 1u);
        EXPECT_EQ(places.at(c.id), wanted);
        EXPECT_STREQ(res::MenuItemText(c.id), c.text);
        // The fifteen first, where the template has them; the others in the menus added.
        EXPECT_EQ(fixed.count(c.id), i < 15 ? 1u : 0u);
        if (fixed.count(c.id)) {
            EXPECT_EQ(fixed.at(c.id), wanted);
        }
    }
    const std::vector<std::string> wantedTop = {
        "灰度图像处理", "形态学处理", "图像分割", "图像滤波", "边缘检测", "更多", "实验步骤", "说明"};
    EXPECT_EQ(topLevel, wantedTop);
}

cv::Mat Picture()
{
    cv::Mat picture(37, 53, CV_8UC3);
    cv::RNG(5).fill(picture, cv::RNG::UNIFORM, 0, 256);
    cv::GaussianBlur(picture, picture, cv::Size(9, 9), 3);
    return picture;
}

// The same seed gives the same picture, another seed another, in any thread's state.
TEST(Catalogue, NoiseIsSeeded)
{
    const cv::Mat source = Picture();
    for (const char* key : {"salt_pepper", "gaussian_noise"}) {
        SCOPED_TRACE(key);
        const commands::Command& c = *commands::FindByKey(key);
        const commands::Values seed3 = {c.parameters[0].defaultValue, 3};
        const cv::Mat first = c.run(source, seed3);
        cv::theRNG().next(); // the thread's generator plays no part
        EXPECT_EQ(cv::norm(first, c.run(source, seed3), cv::NORM_INF), 0);
        EXPECT_GT(cv::norm(first, c.run(source, {seed3[0], 4}), cv::NORM_INF), 0);
        EXPECT_GT(cv::norm(first, source, cv::NORM_INF), 0);
    }
    // About the share asked for is black or white.
    const commands::Command& saltPepper = *commands::FindByKey("salt_pepper");
    cv::Mat flat(200, 200, CV_8UC3, cv::Scalar::all(128)), grey;
    cv::cvtColor(saltPepper.run(flat, {0.2, 9}), grey, cv::COLOR_BGR2GRAY);
    EXPECT_NEAR(cv::countNonZero(grey == 0) / 40000.0, 0.1, 0.01);
    EXPECT_NEAR(cv::countNonZero(grey == 255) / 40000.0, 0.1, 0.01);
}

// Otsu's t: between the two grey levels of a two-level picture, and in the caption.
TEST(Catalogue, OtsuShowsTheThresholdItChose)
{
    const commands::Command& otsu = *commands::FindByKey("otsu");
    cv::Mat twoLevels(10, 20, CV_8UC3, cv::Scalar::all(40));
    twoLevels(cv::Rect(0, 0, 10, 10)).setTo(cv::Scalar::all(200));
    const double t = otsu.chosen(twoLevels, {});
    EXPECT_GE(t, 40);
    EXPECT_LT(t, 200);
    EXPECT_EQ(commands::Describe(otsu, {}, twoLevels), "大津阈值 t = " + commands::FormatValue(t));
    EXPECT_EQ(commands::Describe(otsu, {}), "大津阈值");
    EXPECT_EQ(cv::countNonZero(otsu.run(twoLevels, {})), 100);
}

} // namespace
