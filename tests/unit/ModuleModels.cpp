// The module fills its model registry when it starts; this program does it before any test.
#include <gtest/gtest.h>

#include "drivers/ModelList.h"

namespace {

class ModuleModels : public ::testing::Environment {
public:
    void SetUp() override { RegisterModelList(); }
};

const auto* const g_models = ::testing::AddGlobalTestEnvironment(new ModuleModels);

}  // namespace
