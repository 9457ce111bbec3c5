// Program entry: the application, its title and the one form.
#include <memory>

#include "shell/Form.h"

int ProgramMain() {
  Application().Initialize();
  Application().Title = "Kelvaroon";
  auto form = std::make_unique<TForm1>();
  Form1 = form.get();
  Application().CreateForm(form.get());
  if (!Application().Terminated()) Application().Run();
  form.reset();
  Form1 = nullptr;
  return 0;
}

int main() { return ProgramMain(); }
