// The CAM view's side of the toolpath and bridge commands: the dialogs the view keeps, run
// modally over its CAM drawing, and the toolpath tree of its frame.
#pragma once
#include "commands/camcommands/CamCommandSeam.h"

class CViewCam;
class CViewCam_Tree;

namespace commands {

class CamViewSeam : public camcommands::CamCommandSeam {
 public:
  explicit CamViewSeam(CViewCam& view) : view_(view) {}

  CDisegnoCam* Drawing() override;
  cam::AddBridgesValues& AddBridgesValues() override;
  int RunAddBridgesDialog() override;
  CToolpathParam& DialogToolpath(int kind) override;
  void SetDialogDefaults(int kind) override;
  int RunToolpathDialog(int kind) override;
  int SelectedToolpath() override;
  void FillTree(int select) override;

 private:
  // The tree of the view's frame; null outside a CAM frame.
  CViewCam_Tree* Tree() const;

  CViewCam& view_;
};

}  // namespace commands
