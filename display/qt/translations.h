// Qt's own texts (file dialogs, edit menus, standard buttons) in Chinese, as every other text
// of the system is, whatever language the session's locale names.
#pragma once

namespace qtd {

class Translations {
 public:
  // Installs Qt's zh_CN translations into the running application, once; answers whether
  // they were found (without them Qt's texts stay English).
  static bool install();
};

}  // namespace qtd
