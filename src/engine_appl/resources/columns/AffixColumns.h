#pragma once

/// Columns of `nAffixData`. Row 0 stands for no affix.
enum AffixColumn {
    AFFIX_COL_NAME = 0,
    AFFIX_COL_KIND = 1,  ///< An `AttributeKind`.
    AFFIX_COL_LOW = 2,
    AFFIX_COL_HIGH = 3,
};
