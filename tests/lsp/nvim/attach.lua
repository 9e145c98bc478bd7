-- Neovim (0.7) as the client: the server attached to a buffer of the
-- fixture; its diagnostics held to scrutext's report of the buffer's bytes,
-- before and after edits. Run by run-nvim; exits 0 when all hold, 1 if not.
local server, scrutext, book, scratch = unpack(vim.g.scrutext_args)

local failures = 0
local function fail(msg)
  failures = failures + 1
  io.stderr:write('FAIL: ' .. msg .. '\n')
end

-- The report's queries and notes for the bytes that the buffer holds now,
-- as "line:byte-column message", the way Neovim places a diagnostic.
local function expected(buf)
  vim.api.nvim_buf_call(buf, function() vim.cmd('silent write! ' .. vim.fn.fnameescape(scratch)) end)
  local lines = vim.api.nvim_buf_get_lines(buf, 0, -1, false)
  local out = {}
  local in_head = false
  for _, l in ipairs(vim.fn.systemlist({ scrutext, '-e', '-l', scratch })) do
    local n, c, msg = l:match('^    Line (%d+) column (%d+) %- (.*)$')
    if not n then
      n, msg = l:match('^    Line (%d+) %- (.*)$')
    end
    if n then
      in_head = false
      local text = (lines[tonumber(n)] or ''):gsub('\r', '')
      local col = c and vim.str_byteindex(text, tonumber(c) - 1) or 0
      table.insert(out, string.format('%d:%d W %s', tonumber(n) - 1, col, msg))
    elseif l:match('^File: ') then
      in_head = true
    elseif in_head and l:match('%S') then
      table.insert(out, '0:0 I ' .. l:gsub('^%s*%-%->%s*', ''):gsub('^%s+', ''))
    end
  end
  table.sort(out)
  return out
end

local function got(buf)
  local out = {}
  for _, d in ipairs(vim.diagnostic.get(buf)) do
    local kind = d.severity == vim.diagnostic.severity.WARN and 'W' or 'I'
    table.insert(out, string.format('%d:%d %s %s', d.lnum, d.col, kind, d.message))
  end
  table.sort(out)
  return out
end

-- Waits until the diagnostics are those of the report; says what differs if not.
local function check(buf, what)
  local want = expected(buf)
  local ok = vim.wait(15000, function() return vim.deep_equal(got(buf), want) end, 50)
  if not ok then
    fail(what .. ': the diagnostics differ from the report\n  got:  ' .. table.concat(got(buf), '\n        ') ..
         '\n  want: ' .. table.concat(want, '\n        '))
  end
  return want
end

vim.cmd('edit ' .. vim.fn.fnameescape(book))
local buf = vim.api.nvim_get_current_buf()
local client = vim.lsp.start_client({ name = 'scrutext', cmd = { server }, root_dir = vim.fn.fnamemodify(book, ':h') })
if not client then
  fail('the server did not start')
else
  vim.lsp.buf_attach_client(buf, client)
  local first = check(buf, 'on opening')
  if #first < 10 then fail('only ' .. #first .. ' queries in the fixture') end

  -- A line above moves every query down; mending "teh" takes its query away.
  vim.api.nvim_buf_set_lines(buf, 0, 0, false, { 'A new first line of the book.\r' })
  check(buf, 'after a line was added')
  local row = vim.fn.search('teh lamp', 'nw') - 1
  local col = vim.fn.getline(row + 1):find('teh lamp', 1, true) - 1
  vim.api.nvim_buf_set_text(buf, row, col, row, col + 3, { 'the' })
  check(buf, 'after teh was mended')
  for _, d in ipairs(vim.diagnostic.get(buf, { lnum = row })) do
    if d.message:match('^Query word teh') then fail('the mended query is still there') end
  end
  vim.lsp.stop_client(client)
end

if failures > 0 then vim.cmd('cquit 1') end
print("nvim: " .. tostring(#vim.diagnostic.get(buf)) .. " diagnostics equal the report, before and after the edits\n")
vim.cmd('qall!')
