/*
 * Builds small node trees by hand and checks which node a textual path such as "popup#1/ok"
 * resolves to. Parsing yields steps of a name, a tag or both, and malformed text is refused with a
 * reason. Each step searches the descendants of the node the step before it picked and takes the
 * top-most match in draw order, with no going back to another candidate when a later step fails.
 * The fixture's add and find helpers share root_, which is fresh for each test.
 */
#include <gtest/gtest.h>

#include "app/NodePath.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace {

using app::NodePath;
using engine::Node;

class NodePathTest : public ::testing::Test {
protected:
    // No frame runs here to empty the autorelease pool, so it is drained by hand once root_ has
    // dropped its own reference.
    void TearDown() override {
        root_.reset();
        engine::AutoreleasePool::instance().drain();
    }
    Node* add(Node* parent, const std::string& name, int z = 0, int tag = -1) {
        Node* n = Node::create();
        n->setName(name);
        n->setTag(tag);
        parent->addChild(n, z);
        return n;
    }
    Node* find(const std::string& path) {
        auto p = NodePath::parse(path);
        EXPECT_TRUE(p) << path;
        // EXPECT_TRUE does not stop the test, so a refused path must not be dereferenced.
        return p ? p->find(root_.get()) : nullptr;
    }
    engine::RefPtr<Node> root_{Node::create()};
};

TEST_F(NodePathTest, ParsesStepsAndTags) {
    auto p = NodePath::parse("popup#-2/buttons/ok#7/#3");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->steps().size(), 4u);
    EXPECT_EQ(p->steps()[0].name, "popup");
    EXPECT_EQ(p->steps()[0].tag, -2);
    EXPECT_EQ(p->steps()[1].name, "buttons");
    EXPECT_FALSE(p->steps()[1].tag);
    EXPECT_EQ(p->steps()[2].tag, 7);
    EXPECT_EQ(p->steps()[3].name, "");
    EXPECT_EQ(p->steps()[3].tag, 3);
}

TEST_F(NodePathTest, MalformedPathsAreRefused) {
    // "#" has neither name nor tag, and 99999999999 does not fit a 32-bit int.
    for (const char* bad : {"", "/", "a//b", "/a", "a/", "a#", "a#x", "a#1.5", "a#99999999999", "#"}) {
        std::string why;
        EXPECT_FALSE(NodePath::parse(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST_F(NodePathTest, LaterSiblingIsOnTopAndWins) {
    add(root_.get(), "x", 0, 1);
    add(root_.get(), "x", 0, 2);
    EXPECT_EQ(find("x")->getTag(), 2);
}

TEST_F(NodePathTest, HigherZWinsOverLaterArrival) {
    add(root_.get(), "x", 5, 1);
    add(root_.get(), "x", 0, 2);
    add(root_.get(), "x", -3, 3);
    EXPECT_EQ(find("x")->getTag(), 1);
}

TEST_F(NodePathTest, ChildAboveItsParentWinsAndChildBelowLoses) {
    Node* above = add(root_.get(), "x", 0, 1);
    add(above, "x", 0, 2);
    EXPECT_EQ(find("x")->getTag(), 2);

    // The second half needs an empty tree, or the first pair of nodes would match too.
    root_.reset(Node::create());
    Node* parent = add(root_.get(), "x", 0, 1);
    // A negative z draws the child behind its parent, so the parent is the top-most "x".
    add(parent, "x", -1, 2);
    EXPECT_EQ(find("x")->getTag(), 1);
}

TEST_F(NodePathTest, DeepMatchInALaterSubtreeBeatsAShallowOneInAnEarlier) {
    add(root_.get(), "x", 0, 1);
    Node* later = add(root_.get(), "later");
    Node* deeper = add(later, "deeper");
    // Depth does not count: this node is drawn after the first "x", so it lies on top.
    add(deeper, "x", 0, 2);
    EXPECT_EQ(find("x")->getTag(), 2);
}

TEST_F(NodePathTest, StepsNarrowTheSearchAndTagsPick) {
    Node* first = add(root_.get(), "popup", 0, 1);
    Node* second = add(root_.get(), "popup", 0, 2);
    Node* ok1 = add(first, "ok");
    Node* ok2 = add(second, "ok");
    add(second, "cancel");
    EXPECT_EQ(find("popup/ok"), ok2);
    EXPECT_EQ(find("popup#1/ok"), ok1);
    EXPECT_EQ(find("#1/ok"), ok1);
    EXPECT_EQ(find("ok"), ok2);
    // The first step picks the top-most popup; it has a cancel, the other one not.
    EXPECT_NE(find("popup/cancel"), nullptr);
    EXPECT_EQ(find("popup#1/cancel"), nullptr);
}

TEST_F(NodePathTest, HiddenNodesAreFoundAndTheRootIsNotItsOwnDescendant) {
    root_->setName("root");
    Node* hidden = add(root_.get(), "hidden");
    hidden->setVisible(false);
    EXPECT_EQ(find("hidden"), hidden);
    EXPECT_EQ(find("root"), nullptr);
}

TEST_F(NodePathTest, TheFailingStepIsNamed) {
    Node* a = add(root_.get(), "a");
    add(a, "b");
    auto p = NodePath::parse("a/b/c");
    // 99 is no valid step index, so the 2 below (a is 0, b is 1, c is 2) must have been written by
    // find.
    size_t failed = 99;
    EXPECT_EQ(p->find(root_.get(), &failed), nullptr);
    EXPECT_EQ(failed, 2u);
    std::string why;
    EXPECT_EQ(p->find(root_.get(), &why), nullptr);
    EXPECT_NE(why.find("'c'"), std::string::npos) << why;
    EXPECT_NE(why.find("'a/b'"), std::string::npos) << why;
    EXPECT_EQ(p->find(nullptr, &why), nullptr);
    EXPECT_EQ(why, "no running scene");
}

}  // namespace
