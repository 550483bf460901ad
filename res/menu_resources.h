// The resources of Windows 11's menu that the 64-bit program carries, when its build made them.
#pragma once

#define ZV_MENU_HANDLER_RESOURCE 301
#define ZV_MENU_PACKAGE_RESOURCE 302
#define ZV_MENU_PACKAGE_NAME_RESOURCE 303
